#pragma once
#include <QFileDevice>
#include <QString>
#include <functional>

// Files holding the office's data or its connection secrets (the SQLite database with its -wal and
// -shm files, TAV.ini) give other accounts no access from their first byte: owner only (0600), or
// owner and group (0660) when their folder is group-writable, i.e. shared with a group on purpose.

// The permissions of such a file in `folder`.
QFileDevice::Permissions PrivateFilePermissions(const QString &folder);
// An empty file of those permissions, unless the file exists; a VemoError when it cannot be made.
void CreatePrivateFile(const QString &fileName);
// Runs `create` (which makes files in `folder`) with the process's file-creation mask closed to the
// accounts those files must not reach, so that no moment exists in which others may open them.
void WithPrivateFileMask(const QString &folder, const std::function<void()> &create);
// A folder only its owner may enter (0700), with the folders above it as the process makes folders;
// nothing when it exists. A VemoError when it cannot be made.
void CreatePrivateFolder(const QString &folder);
