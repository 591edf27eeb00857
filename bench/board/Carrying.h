#pragma once

#include "BenchServices.h"
#include "TableLayout.h"

#include <QElapsedTimer>
#include <QMenuBar>
#include <QTest>
#include <benchmark/benchmark.h>

// A shown game with a King-to-Two run of 12 in column 7, picked up by a real press, its
// board at `board` pixels (the board's own size unless told).
struct Carrying {
    QuietServices services;
    std::unique_ptr<Form1> form = services.MakeForm();
    QPoint grip;

    bool Start(QSize board = {798, 552})
    {
        form->Form_Load();
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            return false;
        form->resize(board + QSize(0, form->menuBar()->height()));
        if (!QTest::qWaitFor([&] { return form->board->size() == board; }, 60000))
            return false;
        Layout layout;
        layout.columns[6] = {2, {113, 412, 111, 410, 109, 408, 107, 406, 105, 404, 103, 402}};
        for (std::size_t k = 0; k < 6; ++k)
            layout.columns[k].down = static_cast<int>(k);
        if (!LayOutTable(*form, layout))
            return false;
        form->ShowOutcome(form->TakeOutcome());
        grip = form->PicCard(13).mapTo(form.get(), QPoint(10, 5));
        QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, grip);
        return form->Drag_Count == 12;
    }
    // Every pixel of the window painted again. Form1::repaint() alone would paint only what
    // is dirty (the menu bar, not the board), which is no fair measure of a whole repaint.
    void RepaintWholeWindow()
    {
        form->menuBar()->repaint();
        form->board->repaint();
    }
    // Pointer moves alternate between two points 40 px apart (at the board's own size;
    // as far again as the board is zoomed), inside the window.
    void Move(int i)
    {
        const double scale = form->board->CurrentZoom().Scale();
        const QPoint by(static_cast<int>((200 + 40 * (i & 1)) * scale), 0);
        QTest::mouseMove(form->windowHandle(), grip - by);
    }
};

// A carrying move and a whole repaint, interleaved in one run so the machine's load skews
// neither: their times per iteration and their ratio as counters.
inline void MeasureMoveOverRepaint(benchmark::State& state, Carrying& carrying)
{
    QElapsedTimer clock;
    qint64 move_ns = 0;
    qint64 repaint_ns = 0;
    int i = 0;
    for (auto _ : state) {
        clock.start();
        carrying.Move(i++);
        move_ns += clock.nsecsElapsed();
        clock.start();
        carrying.RepaintWholeWindow();
        repaint_ns += clock.nsecsElapsed();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["move_us"] = static_cast<double>(move_ns) / n / 1000.0;
    state.counters["repaint_us"] = static_cast<double>(repaint_ns) / n / 1000.0;
    state.counters["ratio"] = static_cast<double>(move_ns) / static_cast<double>(repaint_ns);
}
