// Writing an export: 93 ready button-state pictures (31 web buttons of different looks and
// sizes, three states each, the canvas colour outside their rounded corners made transparent)
// saved in all five formats with the options the export uses, against ImageMagick converting
// the same 93 pictures to the same five formats in one process (its quickest form: one start,
// one thread, as ours). Goal: no slower than ImageMagick. Both write files into a folder in
// memory. gif:0 leaves GIF out on both sides, since ImageMagick's GIF writer dominates its time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "button/controls/vur_uzirur.h"
#include "imaging/formats/jpeg_encoder.h"
#include "imaging/image/image.h"
#include "platform/host/scripted_host.h"
#include "platform/picture/picture.h"

namespace {

using namespace zx;
namespace fs = std::filesystem;

constexpr std::int32_t kCanvas = 0xFFFFFF;

// The 93 pictures, made once: every button frozen, each state picture loaded as the export
// loads it, its corners painted in the canvas colour and that colour made transparent.
const std::vector<std::unique_ptr<imaging::cImage32>>& Pictures() {
    static const auto pictures = [] {
        std::vector<std::unique_ptr<imaging::cImage32>> out;
        host::ScriptedHost host;
        const char* captions[] = {"Home", "About us", "Products", "Contact", "News", "Blog", "FAQ"};
        for (int i = 0; i < 31; ++i) {
            auto& b = host.Add<button::VurUzirur>("WB" + std::to_string(i));
            const int w = 90 + (i % 5) * 15, h = 30 + (i % 4) * 6;
            host.Place(b, 0, 0, w, h);
            b.SetButtonStyleNormal(i % 25);
            b.SetButtonStyleOver((i + 7) % 25);
            b.SetButtonStyleDown((i + 13) % 25);
            b.SetButtonColorNormal1(0x203040 + i * 0x030507);
            b.SetButtonColorNormal2(0xA0B0C0 - i * 0x020301);
            b.SetButtonColorOver1(0x408040 + i * 0x010203);
            b.SetButtonColorOver2(0xC0E0C0);
            b.SetButtonColorDown1(0x804020);
            b.SetButtonColorDown2(0xF0C0A0 - i * 0x010101);
            b.SetCaptionColor(0xFFFFFF);
            b.SetCaptionShadow(i % 2 == 0);
            b.SetCaption(captions[i % 7]);
            b.SetFreeze(true);
            for (const host::PicturePtr& p : {b.picNormal(), b.picOver(), b.picDown()}) {
                auto image = std::make_unique<imaging::cImage32>();
                if (!p || !image->LoadPicture_ByHandle(p->Handle())) continue;
                const int r = 6;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        const int dx = std::max({r - x, x - (w - 1 - r), 0});
                        const int dy = std::max({r - y, y - (h - 1 - r), 0});
                        if (dx * dx + dy * dy > r * r) image->SetPixel(x, y, kCanvas);
                    }
                image->MakeTransparent(kCanvas, false);
                out.push_back(std::move(image));
            }
            b.SetFreeze(false);
        }
        return out;
    }();
    return pictures;
}

// In memory where the system has such a folder: our saves make each file durable (fsync) before
// it replaces the old one, ImageMagick does not, and on a disk that alone would decide.
fs::path Folder(const char* name) {
    const fs::path base =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path dir = base / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void BM_ExportSaveAllFormats(benchmark::State& state) {
    const auto& pictures = Pictures();
    const bool withGif = state.range(0) != 0;
    const fs::path dir = Folder("zentrix_bench_export");
    for (auto _ : state) {
        int written = 0;
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            imaging::cImage32& image = *pictures[i];
            const std::string base = (dir / ("wb" + std::to_string(i) + "_0.")).string();
            written += image.SaveToFile_Bitmap(base + "bmp", false, kCanvas, false);
            if (withGif) written += image.SaveToFile_GIF(base + "gif", true, 128, false);
            written += imaging::cJpegEncoder().SaveAsJPG(base + "jpg", nullptr, &image, 100,
                                                         gdi::COLORREF(kCanvas));
            written += image.SaveToFile_PNG(base + "png", false);
            written += image.SaveToFile_TGA(base + "tga", false, false, false, false);
        }
        if (written != int(pictures.size()) * (withGif ? 5 : 4))
            state.SkipWithError("a save failed");
    }
    state.counters["pictures"] = double(pictures.size());
    fs::remove_all(dir);
}
BENCHMARK(BM_ExportSaveAllFormats)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("gif")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ImageMagickConvertAllFormats(benchmark::State& state) {
    const auto& pictures = Pictures();
    const fs::path in = Folder("zentrix_bench_magick_in");
    const fs::path out = Folder("zentrix_bench_magick_out");
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const std::string name = (i < 10 ? "0" : "") + std::to_string(i) + ".png";
        pictures[i]->SaveToFile_PNG((in / name).string(), false);
    }
    const std::string o = out.string() + "/%02d.";
    const std::string gif = state.range(0) != 0 ? "-write '" + o + "gif' " : "";
    const std::string command = "/usr/bin/convert -limit thread 1 '" + in.string() +
                                "/*.png' -quality 100 +adjoin -write '" + o + "bmp' " + gif +
                                "-write '" + o + "jpg' -write '" + o + "tga' '" + o + "png'";
    if (!fs::exists("/usr/bin/convert")) {
        state.SkipWithError("ImageMagick is not installed");
        return;
    }
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("convert failed");
            break;
        }
    }
    state.counters["pictures"] = double(pictures.size());
    fs::remove_all(in);
    fs::remove_all(out);
}
BENCHMARK(BM_ImageMagickConvertAllFormats)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("gif")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
