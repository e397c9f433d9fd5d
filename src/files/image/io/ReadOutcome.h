#pragma once

#include <QString>

// What a reader says of the picture it gave, besides its pixels.
struct ReadOutcome {
    // A smaller stand-in was given (a camera's embedded preview) where more was asked for.
    bool standIn = false;
    // Why the stand-in was given where the whole picture was asked for; empty otherwise.
    QString note;
};
