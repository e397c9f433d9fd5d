#pragma once

#include <QStringList>
#include <QTextStream>

// vistrel-cli effect NAME AMOUNT IN OUT [--seed S]
int runEffect(const QStringList& args, QTextStream& out, QTextStream& err);
