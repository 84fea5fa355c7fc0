// The About window: borderless, 524 x 323, over its owner and out of the task bar. The frame
// nfBack carries the program's picture, four picture buttons (back to the picture, update
// check, feedback form, the maker's home page) and the close button; the feedback form is a
// second frame over the picture, whose body text is its status line.
//
// Feedback and the update check go to the maker's web site (maker_site.h) through
// SiteRequests; the window keeps its texts while hidden, so it is made once and shown again.
#pragma once

#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "designer/about/site_requests.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace zx::button {
class NimbiClick;
}
namespace zx::controls {
class NimbiFrame;
}
namespace zx::host {
class PropertyBag;
}
namespace zx::qt {
class ControlWidget;
}

namespace zx::designer {

class InputGate;

// The status line's texts.
inline constexpr std::string_view kFeedbackWelcome = "Tell us what do you think about Zentrix !";
inline constexpr std::string_view kFeedbackMissing = "Please Fill All The Details Before Sending !";
inline constexpr std::string_view kFeedbackSending = "Sending ...";
inline constexpr std::string_view kFeedbackThanks = "Thank You For Your Feedback.";
inline constexpr std::string_view kFeedbackFailed =
    "Could Not Reach The Ozvo Web Site. Please Try Again Later.";

// What the window says when the update check cannot reach the site.
inline constexpr std::string_view kUpdateFailedText =
    "The Ozvo web site could not be reached to check for updates. Please check your "
    "connection and try again later.";
inline constexpr std::string_view kUpdateFailedTitle = "Update Check Failed";

class FrmAbout : public QWidget {
  public:
    explicit FrmAbout(QWidget* owner = nullptr);
    ~FrmAbout() override;

    // Shows the window modally over its owner, centred on it; returns at once.
    void ShowOver(QWidget* owner);

    // A control by name ("nfBack", "imgAbout", "cmdSend", "txtName"...); null when none.
    QWidget* Control(const std::string& name) const;
    controls::NimbiFrame& nfBack() const;
    controls::NimbiFrame& nfFeedback() const;
    button::NimbiClick& Button(const std::string& name) const;
    SiteRequests& OzvoServer() { return *requests_; }

    // ---- handlers ------------------------------------------------------------------------------
    void cmdAbout_Click();
    void cmdUpdate_Click();
    void cmdFeedback_Click();
    void cmdVisit_Click();
    void cmdExit_Click();
    void cmdClear_Click();
    void cmdSend_Click();
    void nfBack_MouseDown(std::int16_t Button, std::int16_t Shift, float X, float Y);
    // True when the site reported a newer version.
    void UpdateMe(bool newer);
    // The gate of the main window's export: a reply that comes while it blocks input is taken
    // once input is free again, as the update check's answer is a message box. None: at once.
    void SetInputGate(InputGate* gate) { gate_ = gate; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    qt::ControlWidget* addControl(QWidget* parent, const std::string& name, bool frame,
                                  host::PropertyBag* store = nullptr);
    void replied(const SiteRequests::Outcome& outcome);

    std::map<std::string, QWidget*> named_;
    QLineEdit* txtName_ = nullptr;
    QLineEdit* txtEmail_ = nullptr;
    QLineEdit* txtCompany_ = nullptr;
    QLineEdit* txtCountry_ = nullptr;
    QPlainTextEdit* txtFeedback_ = nullptr;
    std::unique_ptr<SiteRequests> requests_;
    InputGate* gate_ = nullptr;
};

}  // namespace zx::designer
