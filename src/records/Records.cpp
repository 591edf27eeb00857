#include "board/Form1.h"

#include "records/Form3.h"

// Being written: the Hot Ten download and window.
void Form1::One_Click() {}
void Form1::Two_Click() {}
void Form1::Three_Click() {}
void Form1::Records() {}
void Form1::Fetch_Records(int) {}
void Form1::Split_Records() {}
bool Form1::Hot_Text_Valid() const { return false; }

Form3& Form1::Records_Window()
{
    if (!form3_)
        form3_ = std::make_unique<Form3>(this);
    return *form3_;
}
