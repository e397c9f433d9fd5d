#pragma once

class QString;

// The tooltip window that guides a tool step by step.
class HintWindow {
public:
    virtual ~HintWindow() = default;

    virtual void showHint(const QString& text) = 0;
    virtual void hideHint() = 0;
};
