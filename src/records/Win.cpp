#include "board/Form1.h"

// Being written: the victory, the celebration and the record submission.
void Form1::Win() {}
void Form1::Send_Record() {}
void Form1::Timer2_Timer() {}
