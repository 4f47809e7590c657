#pragma once

// Registers the screens of every subsystem this program is built with, so that the main window finds
// them by action name. A new subsystem with screens adds its registration function here.
void ShellEkranlariniKaydet();
