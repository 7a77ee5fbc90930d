// Time of one whole frame (all its scene passes, the plant layer and the depth pass) and of one
// turn pass, measured on the real view. Run under an X server: xvfb-run build/bench/frame_bench
#include <epoxy/gl.h>

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include "app/MainFrame.h"
#include "settings/GlobalSettings.h"
#include "sim/FishBase.h"
#include "sim/NullDrawSink.h"

namespace {

CMainFrame* g_frame = nullptr;

void BM_Frame(benchmark::State& state) {
    for (auto _ : state) g_frame->m_wndView.RenderFrame();
    state.counters["frames"] = static_cast<double>(state.iterations());
}

void BM_TurnPass(benchmark::State& state) {
    CAquariumWnd& view = g_frame->m_wndView;
    for (auto _ : state) {
        view.Renderer().RunTurnPass();
        glFinish();
    }
}

void BM_TurnPassFullTank(benchmark::State& state) {
    CAquariumWnd& view = g_frame->m_wndView;
    const AquariumSettings saved = g_settings;
    for (int k = 0; k < kCreatureKindCount; ++k) g_settings.fishCount[k] = 0;
    g_settings.fishCount[3] = 40;
    g_settings.fishCount[kPredatorFishKind] = 10;
    for (int k = 0; k < kCreatureKindCount; ++k) view.Scene().SetFishCount(k, g_settings.fishCount[k]);
    {
        NullDrawSink sink;
        ScopedDrawSink scope(sink);
        for (auto _ : state) view.Renderer().RunTurnPass();
    }
    g_settings = saved;
    for (int k = 0; k < kCreatureKindCount; ++k) view.Scene().SetFishCount(k, g_settings.fishCount[k]);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    CMainFrame frame(g_settings);
    if (frame.OnCreate() != 0 || frame.m_wndView.FatalStartupError()) return 1;
    frame.ShowCoveringScreen();
    QElapsedTimer t;
    t.start();
    while (!frame.m_wndView.isExposed() && t.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    g_frame = &frame;
    // Repeated runs give the median frame time among the aggregates.
    benchmark::RegisterBenchmark("Frame", BM_Frame)->Unit(benchmark::kMillisecond)->Repetitions(5);
    benchmark::RegisterBenchmark("TurnPass", BM_TurnPass)->Unit(benchmark::kMillisecond)->Repetitions(5);
    benchmark::RegisterBenchmark("TurnPassFullTankNoSink", BM_TurnPassFullTank)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
