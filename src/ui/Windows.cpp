#include "board/Form1.h"
#include "ui/Form2.h"
#include "ui/Form4.h"

// Both windows are modal: the call returns when a click has hidden the window.
void Form1::Rules_Click() { Rules_Window().exec(); }

void Form1::Autors_Click() { Autors_Window().exec(); }

Form4& Form1::Rules_Window()
{
    if (!form4_)
        form4_ = std::make_unique<Form4>(this);
    return *form4_;
}

Form2& Form1::Autors_Window()
{
    if (!form2_)
        form2_ = std::make_unique<Form2>(this, Services.opener, Services.webAddress,
                                         Services.mailAddress);
    return *form2_;
}
