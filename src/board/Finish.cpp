#include "board/Form1.h"

// The game finishing by itself: the table says when it is decided, which card goes next, and
// sends it home. Here the card is then shown on its way from where it stood to where it lands,
// over a few frames; the move itself, its sound and the win are shown when it arrives. The
// clock stops with the last move, as after a last move by hand.

void Form1::FinishIfDecided()
{
    if (Finishing() || Timer2.Enabled() || !Decided())
        return;
    landing_.reset();
    finish_run.SetEnabled(true);
}

void Form1::StopFinishing()
{
    // A new deal lays every card out anew: a card still on its way need not arrive.
    finish_run.SetEnabled(false);
    landing_.reset();
}

void Form1::FinishStep()
{
    if (!landing_) {
        const int next = NextHome();
        Outcome sent = next != 0 ? SendHome(next) : Outcome{};
        if (sent.flown.empty()) {
            StopFinishing();
            ShowOutcome(sent);
            return;
        }
        // The game's time is that of its last move, which the log and the record carry.
        if (sent.won)
            Timer1.SetEnabled(false);
        landing_ = std::move(sent);
        flight_frame_ = 0;
        PicCard(landing_->flown.front().pic).ZOrder();
    }

    const Flight& flight = landing_->flown.front();
    if (++flight_frame_ < kFinishFrames) {
        const Place& to = CardPlace(flight.pic);
        const float part = static_cast<float>(flight_frame_) / static_cast<float>(kFinishFrames);
        PicCard(flight.pic)
            .Move(flight.left + (to.left - flight.left) * part,
                  flight.top + (to.top - flight.top) * part);
        return;
    }

    const Outcome landed = std::move(*landing_);
    landing_.reset();
    // After the last card the win follows, and its message box must not see another tick.
    if (!Decided())
        StopFinishing();
    ShowOutcome(landed);
}
