#pragma once

#include <QStringList>

// "Desc (*.a;*.b)|*.a;*.b|…" as the Qt file dialogs want it: one "Desc (*.a *.b)" per filter.
QStringList qtFileFilters(const QString& filter);
