// The whole program's speed and size, each against its goal:
//   HeadlessRunMemory   the peak resident size of two minutes of game time played by
//                       the demo player, headless (goal 150 MB)
//   StartToFirstFrame   the program started to its splash's first frame on screen, as
//                       the program logs it (goal 25 ms); beside it, started to gone
//                       again after that frame
//   FloorFirstFrame     the same for a plain SDL program that presents one frame
//                       headless (first_frame_floor.cpp): what SDL alone costs
//   FloorVersion        the program started to gone again, only answering --version:
//                       the loading of the program and its libraries
//   SplashSheets        the splash's six sheets into the frame cache from the baked
//                       content, as the splash loads them (side by side), phone and
//                       tablet folders (goals 30 ms and 150 ms)
//   SplashSheetsBaseline  the same six pictures loaded as a plain program would, for
//                       the ratio to SplashSheets: libpng on a thread each, then
//                       textures made from the pictures as the headless device makes them
//   SplashPicture       the splash's background alone into a texture, phone and tablet
// The first four run programs; the others run in this process.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <png.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/app_helper.h"
#include "app/launch_tables.h"
#include "engine/audio/audio.h"
#include "engine/backend/backend.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/files/files.h"
#include "engine/files/property_list.h"
#include "engine/render/software_render_device.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"
#include "screens/splash_scene.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A program's run: from before its start to its end, and to the first frame it logged
// as on screen ("steady clock T ms": the clock this process reads), when it logged one.
struct TimedRun {
    bool clean = false;
    double exitMs = 0.0;
    std::optional<double> firstFrameMs;
};

TimedRun runTimed(const char* program, const std::vector<std::string>& arguments,
                  const std::string& errorFile) {
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    TimedRun run;
    pid_t pid = -1;
    int status = -1;
    const Clock::time_point start = Clock::now();
    if (posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
    run.exitMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    run.clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::ifstream errors(errorFile);
    std::string line;
    constexpr std::string_view kReading = "steady clock ";
    while (std::getline(errors, line)) {
        const std::size_t at = line.find(kReading);
        if (line.rfind("START: first frame on screen", 0) != 0 || at == std::string::npos) continue;
        const double startMs = std::chrono::duration<double, std::milli>(start.time_since_epoch()).count();
        run.firstFrameMs = std::stod(line.substr(at + kReading.size())) - startMs;
        break;
    }
    return run;
}

std::string scratch(const std::string& name) {
    const fs::path folder = fs::path(SCRATCH_ROOT) / (name + "-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder.string();
}

constexpr const char* kDemoFrames = "7200";

// The highest of the per-minute peaks (VmHWM) the program logs itself. The kernel's
// peak for a child is no use: the program restarts its peak every minute.
void HeadlessRunMemory(benchmark::State& state) {
    const std::string folder = scratch("memory");
    const std::vector<std::string> arguments = {
        "--headless", "--demo",     "--report-memory", "--frames",    kDemoFrames,   "--seed",
        "1",          "--data-dir", folder + "/data",  "--resources", GAME_RESOURCES};
    for (auto _ : state) {
        if (!runTimed(GAME_PROGRAM, arguments, folder + "/errors").clean) state.SkipWithError("the program failed");
    }
    long logged = 0;
    int minutes = 0;
    std::ifstream errors(folder + "/errors");
    std::string line;
    while (std::getline(errors, line)) {
        const std::size_t at = line.find("VmHWM ");
        if (line.rfind("MEMORY:", 0) != 0 || at == std::string::npos) continue;
        logged = std::max(logged, std::stol(line.substr(at + 6)));
        ++minutes;
    }
    if (minutes == 0) state.SkipWithError("the program logged no memory");
    state.counters["VmHWM_MB"] = static_cast<double>(logged) / 1024.0;
    state.counters["minutes"] = minutes;
    fs::remove_all(folder);
}
BENCHMARK(HeadlessRunMemory)->Unit(benchmark::kSecond)->Iterations(1);


double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2.0;
}

// Times every run of `program` (its first frame when `toFirstFrame`, else its end), and
// adds the least and the middle of the first frames and of the ends as counters.
void timeRuns(benchmark::State& state, const char* program, const std::vector<std::string>& arguments,
              const std::string& errorFile, bool toFirstFrame) {
    std::vector<double> firstFrames, exits;
    for (auto _ : state) {
        const TimedRun run = runTimed(program, arguments, errorFile);
        if (!run.clean) {
            state.SkipWithError("the program failed");
            break;
        }
        if (toFirstFrame && !run.firstFrameMs) {
            state.SkipWithError("the program logged no first frame");
            break;
        }
        state.SetIterationTime((toFirstFrame ? *run.firstFrameMs : run.exitMs) / 1000.0);
        if (run.firstFrameMs) firstFrames.push_back(*run.firstFrameMs);
        exits.push_back(run.exitMs);
    }
    if (!firstFrames.empty()) {
        state.counters["frame_min_ms"] = *std::min_element(firstFrames.begin(), firstFrames.end());
        state.counters["frame_median_ms"] = median(firstFrames);
    }
    if (!exits.empty()) {
        state.counters["exit_min_ms"] = *std::min_element(exits.begin(), exits.end());
        state.counters["exit_median_ms"] = median(exits);
    }
}

void StartToFirstFrame(benchmark::State& state) {
    const std::string folder = scratch("start");
    const std::vector<std::string> arguments = {"--headless",     "--frames",    "1",
                                                "--seed",         "1",           "--data-dir",
                                                folder + "/data", "--resources", GAME_RESOURCES};
    timeRuns(state, GAME_PROGRAM, arguments, folder + "/errors", true);
    fs::remove_all(folder);
}
BENCHMARK(StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void FloorFirstFrame(benchmark::State& state) {
    const std::string folder = scratch("floor");
    timeRuns(state, FLOOR_PROGRAM, {}, folder + "/errors", true);
    fs::remove_all(folder);
}
BENCHMARK(FloorFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void FloorVersion(benchmark::State& state) {
    const std::string folder = scratch("version");
    timeRuns(state, GAME_PROGRAM, {"--version"}, folder + "/errors", false);
    fs::remove_all(folder);
}
BENCHMARK(FloorVersion)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// One headless view for this process, of the given device size, with the game's folders.
void showDevice(int width, int height) {
    eng::BackendConfig config;
    config.headless = true;
    config.width = width;
    config.height = height;
    eng::View::setDefaultConfig(config);
    eng::View::setBackendOpener(eng::openBackend);
    eng::Audio::getInstance()->setDeviceOpener(eng::audioDeviceOpener({.headless = true}));
    eng::Director::getInstance()->setView(eng::View::create("bench"));
    eng::Files::getInstance()->setResourceRoot(GAME_RESOURCES);
    com::zelbo::AppHelper::getInstance()->setDesignResolutionSizesWithAspectRatios(
        com::zelbo::glyphfury::launchDesignSizes());
    com::zelbo::AppHelper::getInstance()->setDesignResolutionDirectories(
        com::zelbo::glyphfury::launchDirectories());
}

// Arguments: the device's width and height, which choose the phone or the tablet folder.
void SplashSheets(benchmark::State& state) {
    showDevice(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    eng::TextureCache* textures = eng::Director::getInstance()->getTextureCache();
    for (auto _ : state) {
        state.PauseTiming();
        frames->removeAllSpriteFrames();
        textures->removeAllTextures();
        state.ResumeTiming();
        const std::vector<std::string> sheets(std::begin(com::zelbo::glyphfury::SplashScene::kSheets),
                                              std::end(com::zelbo::glyphfury::SplashScene::kSheets));
        if (frames->addSpriteFramesWithFiles(sheets) != static_cast<int>(sheets.size()))
            state.SkipWithError("a sheet did not load");
    }
    frames->removeAllSpriteFrames();
    textures->removeAllTextures();
}
BENCHMARK(SplashSheets)->Args({640, 1136})->Args({1536, 2048})->Unit(benchmark::kMillisecond)->Iterations(10);

// The sheets' pictures for a device size, found as the engine finds them.
std::vector<std::string> splashSheetPictures(int width, int height) {
    showDevice(width, height);
    std::vector<std::string> pictures;
    for (const char* sheet : com::zelbo::glyphfury::SplashScene::kSheets) {
        const std::string path = eng::Files::getInstance()->fullPathForFilename(sheet);
        const std::vector<std::uint8_t> bytes = eng::Files::getInstance()->getDataFromFile(path);
        const eng::PropertyListResult list = eng::parsePropertyList(bytes.data(), bytes.size());
        if (!list.ok()) return {};
        pictures.push_back(
            (fs::path(path).parent_path() / list.root.asValueMap().at("texture").asString()).string());
    }
    return pictures;
}

// A whole file through libpng's simplified API into a picture; empty when it fails.
eng::Image decodeWithLibpng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    eng::Image image;
    if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        png.format = PNG_FORMAT_RGBA;
        image.width = static_cast<int>(png.width);
        image.height = static_cast<int>(png.height);
        image.rgba.resize(PNG_IMAGE_SIZE(png));
        if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) image = {};
    }
    png_image_free(&png);
    return image;
}

void SplashSheetsBaseline(benchmark::State& state) {
    const std::vector<std::string> pictures =
        splashSheetPictures(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (pictures.empty()) state.SkipWithError("a sheet did not read");
    eng::SoftwareRenderDevice device(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::vector<eng::RenderDevice::TextureHandle> textures;
    for (auto _ : state) {
        std::vector<eng::Image> images(pictures.size());
        {
            std::vector<std::jthread> decoders;
            for (std::size_t i = 0; i < pictures.size(); ++i)
                decoders.emplace_back([&, i] { images[i] = decodeWithLibpng(pictures[i]); });
        }
        for (const eng::Image& image : images)
            textures.push_back(device.createTexture(image));
        state.PauseTiming();
        if (std::count(textures.begin(), textures.end(), nullptr) > 0)
            state.SkipWithError("a picture did not load");
        for (eng::RenderDevice::TextureHandle texture : textures)
            device.destroyTexture(texture);
        textures.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(SplashSheetsBaseline)
    ->Args({640, 1136})
    ->Args({1536, 2048})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

void SplashPicture(benchmark::State& state) {
    showDevice(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    eng::TextureCache* textures = eng::Director::getInstance()->getTextureCache();
    for (auto _ : state) {
        state.PauseTiming();
        textures->removeAllTextures();
        state.ResumeTiming();
        if (!textures->addImage("bg_flash_scene.png")) state.SkipWithError("the picture did not load");
    }
    textures->removeAllTextures();
}
BENCHMARK(SplashPicture)
    ->Args({640, 1136})
    ->Args({1536, 2048})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace

BENCHMARK_MAIN();
