#pragma once
#include <QString>
#include <QWidget>

// Gives a form's control its numeric id as objectName, by which tests and the form find it.
template <typename T>
T* Named(T* control, int id)
{
    control->setObjectName(QString::number(id));
    return control;
}
