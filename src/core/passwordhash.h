#pragma once
#include <QString>

// Login passwords at rest: Argon2id PHC strings ("$argon2id$v=19$m=...,t=...,p=...$salt$hash") with a
// random salt per password. A stored value that is not such a string is a clear-text password left by
// an earlier installation; it is accepted once and then replaced by its hash.

// The PHC string of the password; throws VemoError when hashing fails.
QString HashPassword(const QString &password);

// Whether a stored value is a password hash of ours.
bool IsPasswordHash(const QString &stored);

enum class TPasswordCheck {
    Wrong,
    Right,          // the stored hash matches, or the account has no password
    RightClearText  // a clear-text stored value matches: store its hash now
};

// Checks a typed password against the stored value. An empty stored value means the account has no
// password and accepts whatever is typed.
TPasswordCheck CheckPassword(const QString &typed, const QString &stored);
