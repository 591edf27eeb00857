#pragma once

#include <QDialog>

// The developers window (being written).
class Form2 : public QDialog {
    Q_OBJECT
public:
    explicit Form2(QWidget* parent);
};
