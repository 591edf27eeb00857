#include "board/Form1.h"

#include "ui/Form2.h"
#include "ui/Form4.h"

Form2::Form2(QWidget* parent) : QDialog(parent) {}
Form4::Form4(QWidget* parent) : QDialog(parent) {}

void Form1::Rules_Click() {}
void Form1::Autors_Click() {}

Form4& Form1::Rules_Window()
{
    if (!form4_)
        form4_ = std::make_unique<Form4>(this);
    return *form4_;
}

Form2& Form1::Autors_Window()
{
    if (!form2_)
        form2_ = std::make_unique<Form2>(this);
    return *form2_;
}
