// The main window's document on the headless host: the canvas is the form (619 x 171 pixels,
// positions in pixels), the web buttons and the scroll and shift arrows are controls on it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "button/controls/nimbi_click.h"
#include "button/controls/vur_uzirur.h"
#include "designer/canvas/document.h"
#include "platform/host/scripted_host.h"

namespace zx::designer::test {

inline host::ScriptedHost::Options CanvasOptions() {
    host::ScriptedHost::Options options;
    options.formBounds = host::RECT{100, 100, 100 + 619, 100 + 171};
    options.unitsPerPixel = 1.0f;
    return options;
}

class ScriptedSlots : public ButtonSlots {
  public:
    explicit ScriptedSlots(host::ScriptedHost& host) : host_(host) {
        button::VurUzirur& first = host_.AddMember<button::VurUzirur>("WB", 0);
        host_.Place(first, 6, 4, 100, 40);
        buttons_.push_back(&first);
    }
    int Loaded() const override { return int(buttons_.size()); }
    button::VurUzirur& At(int index) override { return *buttons_.at(std::size_t(index)); }
    button::VurUzirur& CreateNext() override {
        const int index = Loaded();
        button::VurUzirur& b = host_.AddMember<button::VurUzirur>("WB", index);
        const host::ControlExtender& first = buttons_[0]->Extender();
        host_.Place(b, int(first.Left()), int(first.Top()), int(first.Width()),
                    int(first.Height()));
        b.Extender().SetVisible(false);
        buttons_.push_back(&b);
        return b;
    }

  private:
    host::ScriptedHost& host_;
    std::vector<button::VurUzirur*> buttons_;
};

class DesignerTest : public ::testing::Test {
  protected:
    DesignerTest() : host(CanvasOptions()), slots(host) {
        auto arrow = [&](const char* name, int width, int height) {
            button::NimbiClick& a = host.Add<button::NimbiClick>(name);
            host.Place(a, 0, 0, width, height);
            a.Extender().SetVisible(false);
            return &a;
        };
        CanvasControls c;
        c.picBack = &host.Form().Surface();
        c.picBack->SetBackColor(0xFFFFFF);
        c.cmdLeft = arrow("cmdLeft", 17, 53);
        c.cmdRight = arrow("cmdRight", 17, 53);
        c.cmdTop = arrow("cmdTop", 61, 19);
        c.cmdBottom = arrow("cmdBottom", 61, 19);
        controls = c;
        document = std::make_unique<Document>(slots, c, panels);
    }

    // No message box or file dialog was asked for while input was blocked: nobody could have
    // answered it.
    void TearDown() override {
        EXPECT_EQ(document->exportParts.Gate().AskedWhileBlocked(), 0)
            << "a message box or dialog was asked for while input was blocked";
    }

    // Start-up's part that this document has: the arrangement, the frame, the first snapshot,
    // a saved project.
    void StartUp() {
        document->ArrangeButtons();
        document->DrawSelectionFrame();
        document->PushUndo();
        document->State().ProjectSaved = true;
    }
    // `count` visible buttons by Add (the selection moves to each new one).
    void AddButtons(int count) {
        for (int i = 1; i < count; ++i)
            document->cmdAdd_Click();
    }
    // The pointer comes to rest on a scroll arrow, so that its poll reports MouseIn (a control
    // just shown first has to see the pointer away from it).
    void Enter(button::NimbiClick& arrow) {
        host.MoveTo(arrow, 8, 8);
        host.Advance(15);
        host.MoveTo(host::POINT{0, 0});
        host.Advance(15);
        host.MoveTo(arrow, 8, 8);
        host.Advance(15);
    }
    host::ControlExtender& WB(int index) { return document->WB(index).Extender(); }
    MainWindowState& State() { return document->State(); }

    host::ScriptedHost host;
    ScriptedSlots slots;
    Panels panels;
    CanvasControls controls;
    std::unique_ptr<Document> document;
};

}  // namespace zx::designer::test
