#pragma once

// Space on the picture: a short press steps to the next picture, while held it turns a drag with
// the left button into panning, and a press that panned does not step.
class SpaceGesture {
public:
    void press();
    // The picture was panned while Space was held.
    void dragged();
    // True when the release steps to the next picture.
    bool release();
    bool held() const { return held_; }

private:
    bool held_ = false;
    bool dragged_ = false;
};
