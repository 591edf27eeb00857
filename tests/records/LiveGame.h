#pragma once

#include "board/Form1.h"
#include "platform/QtHttpClient.h"
#include "platform/Random.h"
#include "records/Form3.h"
#include "support/Fakes.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <span>

// A real game window whose records transfer is the real HTTP client, against the records
// server at `base`. Message boxes, sound and music are fakes.
class LiveGame {
public:
    explicit LiveGame(const QString& base, int timeout_ms = QtHttpClient::kDefaultTimeoutMs,
                      const QString& player = QStringLiteral("Anonymous"));
    ~LiveGame();

    FakeDialogs dialogs;
    RecordingSound sound;
    FakeMedia media;
    QtHttpClient http;
    RecordingOpener opener;
    Random random{777};
    QTemporaryDir app_dir;
    std::unique_ptr<Form1> form;
};

// Leaves the board one drag from the win: every card on its foundation but the King of
// hearts, which lies alone face up in the first column. The clock is stopped at `time`.
void PrepareLastMove(Form1& form, float time);

// Drags the King of hearts onto its foundation with real window mouse events.
void DragLastKing(Form1& form);

// Runs `open` (a menu command); if it shows the records window, runs `inspect` on it and
// then `close` (by default a click on an empty spot). True when the window was shown.
bool WhileRecordsOpen(Form1& form, const std::function<void()>& open,
                      const std::function<void(Form3&)>& inspect,
                      const std::function<void(Form3&)>& close = {});

// Plays `moves` with real window mouse events: a right click on the stock's top card turns
// it, one on the empty-stock marker turns the waste back, a drag carries cards. Stops early
// once the game finishes by itself. Fails at the first move the table does not log as given.
::testing::AssertionResult PlayMoves(Form1& form, std::span<const MoveEntry> moves);

// A left click at `at` (pixels of the window's client area) through the window system.
void ClickWindow(QWidget& window, QPoint at);
