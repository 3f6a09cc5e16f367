#pragma once
// A panel as the window platform draws one: a background colour, an optional single border,
// an outer and an inner bevel.
#include <QWidget>

#include "runtime/tcolor.h"

namespace trigolo {

enum class Bevel { None, Raised, Lowered };

class Panel : public QWidget {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr);
    void SetColor(TColor color);
    TColor Color() const { return color_; }
    void SetBevels(Bevel outer, Bevel inner, bool singleBorder);
    void SetBevelWidth(int width) { bevelWidth_ = width, update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor color_ = clBtnFace;
    Bevel outer_ = Bevel::None, inner_ = Bevel::None;
    bool border_ = false;
    int bevelWidth_ = 1;
};

}  // namespace trigolo
