// One state of a 120 x 40 web button drawn with every layer of the pipeline switched on
// (a background style, border rings, rounded shape, tint, arrow, texture, drop shadow, opacity,
// an icon read from its file at every draw, as the button does, and a caption with its shadow),
// and one tick of its cross-fade. Goals: a draw under 1 ms, a tick under 150 us. Then the push
// button's own pipeline with its keyed icon, halo and caption, drawn and ticked the same way.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "button/controls/nimbi_click.h"
#include "button/controls/vur_uzirur.h"
#include "button/layers/picture_snapshot.h"
#include "imaging/image/image.h"
#include "platform/host/picture_box.h"
#include "platform/host/scripted_host.h"

namespace {

using namespace zx;

class BenchButton : public button::VurUzirur {
  public:
    using ButtonEngine::DrawButton;
    using ButtonEngine::FadeTick;
    using VurUzirur::VurUzirur;
    button::ButtonFields& fields() { return f_; }
    button::EngineState& state() { return s_; }
};

host::PicturePtr Texture() {
    host::PictureBox box(48, 48);
    box.SetBackColor(gdi::RGB(230, 230, 230));
    for (int i = 0; i < 48; i += 6)
        box.Line(float(i), 0, float(i), 47, gdi::RGB(200, 40, 40));
    return button::SnapshotOf(box);
}

// A 32 x 32 icon with a soft edge, written once as a PNG file.
const std::string& IconFile() {
    static const std::string path = [] {
        const auto file = std::filesystem::temp_directory_path() / "zentrix_bench_icon.png";
        imaging::cImage32 icon;
        icon.InitializeDIB(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const int d = (x - 16) * (x - 16) + (y - 16) * (y - 16);
                const int a = d < 144 ? 255 : d < 256 ? 128 : 0;
                icon.SetPixel(x, y, gdi::RGB(40, 120, 220), a);
            }
        icon.SaveToFile_PNG(file.string(), false);
        return file.string();
    }();
    return path;
}

BenchButton& EveryLayer(host::ScriptedHost& host) {
    BenchButton& b = host.Add<BenchButton>("WB");
    host.Place(b, 10, 10, 120, 40);
    button::ButtonFields& f = b.fields();
    f.Fade = false;
    f.EnableEffects = false;
    f.ButtonShape = 1;
    f.BorderStyle = 2;
    f.BorderSize = 3;
    f.BorderColor1 = 0x00F0E0;
    f.BorderColor2 = 0x800000;
    f.Tint = true;
    f.TintHue = 20;
    f.ArrowShow = true;
    f.Texture = true;
    f.TextureImage = Texture();
    f.Shadow = true;
    f.Alpha = true;
    f.AlphaValue = 60;
    f.ButtonStyleNormal = 11;
    f.ButtonColorNormal1 = 0x004000;
    f.ButtonColorNormal2 = 0x00C0C0;
    f.ButtonColorExtra1 = 0xFFFFFF;
    f.ButtonColorExtra2 = 0x855431;
    f.ButtonIconShow = true;
    f.ButtonIconSize = 24;
    f.CaptionShadow = true;
    b.SetButtonIconPath(IconFile());
    b.SetCaption("Home");
    return b;
}

void DrawButtonEveryLayer(benchmark::State& state) {
    host::ScriptedHost host;
    BenchButton& b = EveryLayer(host);
    for (auto _ : state) {
        b.DrawButton(0);
        host.ClearFrames();  // the headless host keeps every frame shown; keep it from growing
    }
}
BENCHMARK(DrawButtonEveryLayer)->Unit(benchmark::kMicrosecond);

void FadeTick(benchmark::State& state) {
    host::ScriptedHost host;
    BenchButton& b = EveryLayer(host);
    b.DrawButton(0);
    for (auto _ : state) {
        b.state().FadeLevel = 0;
        b.FadeTick();
        host.ClearFrames();
    }
}
BENCHMARK(FadeTick)->Unit(benchmark::kMicrosecond);

// The widest border the setter allows, in rings: a thousand rings of a thousand-wide pen; and a
// border loaded past its setter, as a theme string the fuzzers found holds it: 2224 wide.
void DrawButtonBorderOfSize(benchmark::State& state) {
    host::ScriptedHost host;
    BenchButton& b = EveryLayer(host);
    b.fields().BorderSize = float(state.range(0));
    for (auto _ : state) {
        b.DrawButton(0);
        host.ClearFrames();
    }
}
BENCHMARK(DrawButtonBorderOfSize)->Arg(1000)->Arg(2224)->Unit(benchmark::kMillisecond);

// The banded border (style 4) draws with the line width the picture has, which a border of style
// 1 drawn before may have left: 1, the setter's largest (1000), or as wide as a loaded border
// makes it (32767). The band's own size is far past its setter.
void DrawButtonBandsAfterABorderOfWidth(benchmark::State& state) {
    host::ScriptedHost host;
    BenchButton& b = EveryLayer(host);
    b.fields().BorderStyle = 1;
    b.fields().BorderSize = float(state.range(0));
    b.DrawButton(0);
    b.fields().BorderStyle = 4;
    b.fields().BorderSize = 1e9f;
    for (auto _ : state) {
        b.DrawButton(0);
        host.ClearFrames();
    }
}
BENCHMARK(DrawButtonBandsAfterABorderOfWidth)
    ->Arg(1)
    ->Arg(1000)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond);

class BenchPushButton : public button::NimbiClick {
  public:
    using ButtonEngine::FadeTick;
    using NimbiClick::DrawButton;
    using NimbiClick::NimbiClick;
    button::ButtonFields& fields() { return f_; }
    button::EngineState& state() { return s_; }
};

// A 32 x 32 picture of a disc on a key colour.
host::PicturePtr IconPicture() {
    host::PictureBox box(32, 32);
    box.SetBackColor(gdi::RGB(255, 0, 255));
    box.SetFillStyle(host::vbFSSolid);
    box.SetFillColor(gdi::RGB(40, 120, 220));
    box.Circle(16, 16, 12);
    return button::SnapshotOf(box);
}

BenchPushButton& PushWithIcon(host::ScriptedHost& host) {
    BenchPushButton& b = host.Add<BenchPushButton>("cmd");
    host.Place(b, 10, 10, 120, 40);
    button::ButtonFields& f = b.fields();
    f.Fade = false;
    f.EnableEffects = false;
    f.ButtonStyleNormal = 11;
    f.ButtonColorNormal1 = 0x004000;
    f.ButtonColorNormal2 = 0x00C0C0;
    f.ButtonIcon = IconPicture();
    f.ButtonIconShow = true;
    f.CaptionShadow = true;
    b.SetCaption("Home");
    return b;
}

void PushButtonDraw(benchmark::State& state) {
    host::ScriptedHost host;
    BenchPushButton& b = PushWithIcon(host);
    for (auto _ : state) {
        b.DrawButton(0);
        host.ClearFrames();
    }
}
BENCHMARK(PushButtonDraw)->Unit(benchmark::kMicrosecond);

void PushButtonFadeTick(benchmark::State& state) {
    host::ScriptedHost host;
    BenchPushButton& b = PushWithIcon(host);
    b.DrawButton(0);
    for (auto _ : state) {
        b.state().FadeLevel = 0;
        b.FadeTick();
        host.ClearFrames();
    }
}
BENCHMARK(PushButtonFadeTick)->Unit(benchmark::kMicrosecond);

}  // namespace
