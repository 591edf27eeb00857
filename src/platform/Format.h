#pragma once

#include <QString>

// A number with exactly one decimal, the user's decimal separator and no grouping ("0.0").
QString FormatTenths(double value);
