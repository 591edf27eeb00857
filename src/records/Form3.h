#pragma once

#include <QDialog>

// The Hot Ten window (being written).
class Form3 : public QDialog {
    Q_OBJECT
public:
    explicit Form3(QWidget* parent);
};
