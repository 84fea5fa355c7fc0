// The splash: a borderless 400 x 300 picture centred on the screen, kept out of the task bar,
// that fades in (in, out and in again) and closes itself a while after it appeared. Start-up
// shows it before the main window and waits for it.
#pragma once

class QWidget;

namespace zx::designer {

// Shows the splash modally, owned by `owner` (may be null), and returns once it has closed.
void ShowSplash(QWidget* owner);

// How long the splash stays, in milliseconds from the moment it is made: 3000, unless the
// environment variable ZENTRIX_SPLASH_MS or SetSplashDuration (tests) says otherwise. A
// duration of 0 closes it as soon as it has been shown.
int SplashDuration();
void SetSplashDuration(int milliseconds);

}  // namespace zx::designer
