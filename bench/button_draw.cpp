// One state of a 120 x 40 web button drawn with every layer of the pipeline switched on
// (border rings, rounded shape, tint, arrow, texture, drop shadow, opacity), and one tick of
// its cross-fade. Goals: a draw under 1 ms, a tick under 150 us.
#include <benchmark/benchmark.h>

#include "button/controls/vur_uzirur.h"
#include "button/layers/picture_snapshot.h"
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

// The widest border the setter allows, in rings: a thousand rings of a thousand-wide pen.
void DrawButtonThousandRingBorder(benchmark::State& state) {
    host::ScriptedHost host;
    BenchButton& b = EveryLayer(host);
    b.fields().BorderSize = 1000;
    for (auto _ : state) {
        b.DrawButton(0);
        host.ClearFrames();
    }
}
BENCHMARK(DrawButtonThousandRingBorder)->Unit(benchmark::kMillisecond);

}  // namespace
