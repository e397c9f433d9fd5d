#pragma once

#include <memory>

class BrowserCommands;
class EffectCommands;
class GifCommands;
class ImageCommands;
class ImageMouse;
class PhotoCommands;
class PictureAnimation;
class SettingsCommands;
class ShapeCommands;
class ShapeFileCommands;
class ShapeWindowCommands;
class SlideCommands;

// The command classes behind the main window's menus. The application creates and wires them;
// the main window keeps them and asks them what its enabling and closing depend on.
struct MainCommands {
    std::unique_ptr<ImageCommands> images;
    std::unique_ptr<EffectCommands> effects;
    std::unique_ptr<ImageMouse> mouse;
    std::unique_ptr<ShapeCommands> shapes;
    std::unique_ptr<ShapeFileCommands> shapeFiles;
    std::unique_ptr<PhotoCommands> photo;
    std::unique_ptr<ShapeWindowCommands> shapeWindows;
    std::unique_ptr<BrowserCommands> browser;
    std::unique_ptr<SettingsCommands> settings;
    std::unique_ptr<SlideCommands> slides;
    std::unique_ptr<GifCommands> gif;
    std::unique_ptr<PictureAnimation> animation;
};
