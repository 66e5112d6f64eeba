#pragma once

#include "calc/Calculations.h"
#include "model/FormModel.h"
#include "print/PrintCommand.h"

#include <QLocale>

// The return the program has open: its fields, the rules bound to them, and
// the print command, which keeps the template and the last barcode text from
// one print to the next. The window that shows it holds references to all
// three, so it must outlive the window (Program makes it first).
struct OpenReturn
{
    explicit OpenReturn(const QLocale& locale = QLocale::system())
        : model(Catalogue::standard(), locale)
        , calc(model)
    {
    }

    // In this order: the rules are bound to the fields.
    FormModel model;
    Calculations calc;
    PrintCommand print;
};
