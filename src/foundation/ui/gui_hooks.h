#pragma once
// What the floors below the screens need of them, installed by one call at start: the notice's
// shower (screen_base.cpp), the waits' input guard (service_wait.cpp), the request's wait as a
// wait (wait_scope.cpp) and the skin's pictures of the image lists (screen_base.cpp). Every
// program that links the gui calls InstallGuiHooks before anything else (the program's main,
// the gui tests' main, the benchmarks, the sample screen): a static initialiser of a library's
// file runs only when the link takes that file, so none installs a hook.
void InstallGuiHooks();
// True once InstallGuiHooks ran; a screen made before that stops the program (ScreenBase).
bool GuiHooksInstalled();

// The pieces, each beside what it installs.
void InstallNoticeShower();
void InstallListPictures();
void InstallWaitGuard();
