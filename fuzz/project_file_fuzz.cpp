// Feeds arbitrary bytes as a project file to the designer's reader, then applies what it
// accepts to a document on a headless host.
//
// What must hold:
// - the reader either accepts the file whole or refuses it with a problem to show;
// - opening a refused file changes nothing: the buttons, the options and the project's path
//   are what they were;
// - an accepted file opens, and the project saved again reads back to the same buttons and
//   options, and opens to the same buttons (the frozen flag aside, see unfrozen()).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "button/controls/nimbi_click.h"
#include "button/controls/vur_uzirur.h"
#include "button/persistence/settings_fields.h"
#include "designer/canvas/document.h"
#include "platform/host/scripted_host.h"
#include "platform/kernel/files.h"
#include "platform/kernel/message_box.h"
#include "platform/kernel/text_lines.h"

namespace {

using namespace zx;
using namespace zx::designer;

void check(bool condition) {
    if (!condition) __builtin_trap();
}

class Slots : public ButtonSlots {
  public:
    explicit Slots(host::ScriptedHost& host) : host_(host) {
        button::VurUzirur& first = host_.AddMember<button::VurUzirur>("WB", 0);
        host_.Place(first, 6, 4, 100, 40);
        buttons_.push_back(&first);
    }
    int Loaded() const override { return int(buttons_.size()); }
    button::VurUzirur& At(int index) override { return *buttons_.at(std::size_t(index)); }
    button::VurUzirur& CreateNext() override {
        button::VurUzirur& b = host_.AddMember<button::VurUzirur>("WB", Loaded());
        host_.Place(b, 6, 4, 100, 40);
        b.Extender().SetVisible(false);
        buttons_.push_back(&b);
        return b;
    }

  private:
    host::ScriptedHost& host_;
    std::vector<button::VurUzirur*> buttons_;
};

struct World {
    World() : host(Options()), slots(host) {
        CanvasControls c;
        c.picBack = &host.Form().Surface();
        document = std::make_unique<Document>(slots, c, panels);
        folder = std::filesystem::temp_directory_path() /
                 ("zentrix-project-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // A refused file shows a message; answered here without keeping a record of each.
        kernel::SetMessageBoxHandler(
            [](const kernel::MessageBoxRequest& r) { return kernel::DefaultMessageBoxAnswer(r.type); });
    }
    static host::ScriptedHost::Options Options() {
        host::ScriptedHost::Options o;
        o.formBounds = host::RECT{100, 100, 100 + 619, 100 + 171};
        return o;
    }
    std::string path(const char* name) const { return (folder / name).string(); }

    host::ScriptedHost host;
    Slots slots;
    Panels panels;
    std::unique_ptr<Document> document;
    std::filesystem::path folder;
};

// What a project open may change, as a project file would hold it, with the path.
struct Seen {
    ProjectFile project;
    std::string path;
    bool operator==(const Seen&) const = default;
};

// The web button reads its Freeze field (the 45th) as a number, so a frozen button's "True"
// loads unfrozen: that field aside, the buttons must come back the same.
std::vector<std::vector<std::string>> unfrozen(const std::vector<std::string>& buttons) {
    std::vector<std::vector<std::string>> out;
    for (const std::string& b : buttons) {
        std::vector<std::string> fields;
        for (const std::string_view f : button::SplitFields(b, button::kWebSettingsSeparator))
            fields.emplace_back(f);
        if (fields.size() > 44) fields[44] = "False";
        out.push_back(std::move(fields));
    }
    return out;
}

Seen see(World& w) {
    return {w.document->CurrentProject(), w.document->State().ProjectPath};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World w;
    const std::string input = w.path("input.zxp");
    check(kernel::ReplaceFileContents(input, {data, size}));

    const ProjectReadResult read = ReadProjectFile(input);
    check(read.project.has_value() != !read.problem.empty());
    const Seen before = see(w);
    const bool opened = w.document->OpenProject(input);
    check(opened == read.project.has_value());
    if (!opened) {
        check(see(w) == before);
    } else {
        const ProjectFile now = w.document->CurrentProject();
        check(now.Buttons.size() == read.project->Buttons.size());
        check(w.document->State().ProjectPath == input);

        const std::string again = w.path("again.zxp");
        check(w.document->SaveProject(again));
        ProjectReadResult reread = ReadProjectFile(again);
        check(reread.project.has_value());
        // With no buttons the selection has nothing to point at; it reads back as button 0.
        if (now.Buttons.empty()) reread.project->selection = now.selection;
        check(*reread.project == now);
        check(w.document->OpenProject(again));
        check(unfrozen(w.document->CurrentProject().Buttons) == unfrozen(now.Buttons));
    }
    w.host.ClearEvents();
    w.host.ClearFrames();
    return 0;
}
