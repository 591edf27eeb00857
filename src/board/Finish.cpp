#include "board/Form1.h"

// The game finishing by itself: the table says when it is decided and which card goes next;
// here each card travels to its foundation over a few frames and lands there by the same
// move as a drop, sound and win test included.

void Form1::FinishIfDecided()
{
    if (Finishing() || Timer2.Enabled() || !Decided())
        return;
    flying_ = 0;
    finish_run.SetEnabled(true);
}

void Form1::StopFinishing()
{
    finish_run.SetEnabled(false);
    flying_ = 0;
}

void Form1::FinishStep()
{
    if (flying_ == 0) {
        flying_ = NextHome();
        if (flying_ == 0) {
            StopFinishing();
            return;
        }
        flight_frame_ = 0;
        flight_left_ = PicCard(flying_).Left();
        flight_top_ = PicCard(flying_).Top();
        PicCard(flying_).ZOrder();
    }

    const auto home = static_cast<std::size_t>(HomeOf(flying_));
    if (++flight_frame_ < kFinishFrames) {
        const float part = static_cast<float>(flight_frame_) / static_cast<float>(kFinishFrames);
        PicCard(flying_).Move(
            flight_left_ + (static_cast<float>(Slot_X[home]) - flight_left_) * part,
            flight_top_ + (static_cast<float>(Slot_Y[home]) - flight_top_) * part);
        return;
    }

    const int landing = flying_;
    flying_ = 0;
    const int home_before = Pile_Count[home];
    const Outcome landed = SendHome(landing);
    // After the last card the win follows (its message box must not see another tick), and a
    // card that did not land would never stop coming back.
    if (Pile_Count[home] == home_before || !Decided())
        StopFinishing();
    ShowOutcome(landed);
}
