// Time of one whole frame (all its scene passes, the plant layer and the depth pass) and of one
// fish pass, measured on the real view. Run under an X server: xvfb-run build/bench/frame_bench
#include <epoxy/gl.h>

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include "app/MainFrame.h"

namespace {

CMainFrame* g_frame = nullptr;

void BM_Frame(benchmark::State& state) {
    for (auto _ : state) g_frame->m_wndView.RenderFrame();
    state.counters["frames"] = static_cast<double>(state.iterations());
}

void BM_FishPass(benchmark::State& state) {
    CAquariumWnd& view = g_frame->m_wndView;
    for (auto _ : state) {
        view.RunFishPass();
        glFinish();
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    CMainFrame frame;
    if (frame.OnCreate() != 0 || frame.m_wndView.FatalStartupError()) return 1;
    frame.ShowCoveringScreen();
    QElapsedTimer t;
    t.start();
    while (!frame.m_wndView.isExposed() && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    g_frame = &frame;
    benchmark::RegisterBenchmark("Frame", BM_Frame)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FishPass", BM_FishPass)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
