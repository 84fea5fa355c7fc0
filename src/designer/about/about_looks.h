// The About window's stored looks: its two frames start from property stores, as a saved
// form's would, and its push buttons get the settings they share through their setters.
#pragma once

#include "platform/host/property_bag.h"

namespace zx::button {
class NimbiClick;
}

namespace zx::designer {

// nfBack: the window's background, with the caption band "About - Ozvo Zentrix 1.0" by which
// the window is dragged.
host::PropertyBag AboutBackFrameStore();
// nfFeedback: the feedback form, no caption, its body text centred as the form's status line.
host::PropertyBag FeedbackFrameStore();

// What the four picture buttons add (over the tool bar's look, ApplyToolBarLook): their own
// pictures for the three states, fading over.
void ApplyPictureButtonLook(button::NimbiClick& button, int which);
// The small red close button with its cross.
void ApplyCloseButtonLook(button::NimbiClick& button);

}  // namespace zx::designer
