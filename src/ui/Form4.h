#pragma once

#include <QDialog>

// The rules window (being written).
class Form4 : public QDialog {
    Q_OBJECT
public:
    explicit Form4(QWidget* parent);
};
