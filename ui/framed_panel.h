#pragma once
// A panel with a coloured frame drawn over the ordinary panel painting; frame and caption
// take the active colours while it is enabled and the one inactive colour while disabled.
#include <QString>

#include "ui/panel.h"

namespace trigolo {

class FramedPanel : public Panel {
    Q_OBJECT
public:
    explicit FramedPanel(QWidget* parent = nullptr);

    TColor InactiveColor() const { return inactive_; }
    TColor ActiveFrameColor() const { return activeFrame_; }
    TColor ActiveFontColor() const { return activeFont_; }
    int FrameWidth() const { return frameWidth_; }
    // A colour set to the value it holds changes nothing; another one repaints.
    void SetInactiveColor(TColor c) { SetColorProperty(inactive_, c); }
    void SetActiveFrameColor(TColor c) { SetColorProperty(activeFrame_, c); }
    void SetActiveFontColor(TColor c) { SetColorProperty(activeFont_, c); }
    // Widths of 0 or below are ignored; either way the panel repaints.
    void SetFrameWidth(int width);
    void SetEnabled(bool enabled);

    void SetCaption(const QString& caption);
    QString Caption() const { return caption_; }
    TColor FontColor() const { return fontColor_; }

    // The outline as the platform's rectangle call takes it: right and bottom one pixel
    // beyond the last pixel, wide pens centred on the outline.
    struct Outline {
        int left, top, right, bottom;
        bool operator==(const Outline&) const = default;
    };
    static Outline FrameOutline(int frameWidth, int width, int height);

    int RepaintRequests() const { return repaints_; }

signals:
    void mouseDown(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool enabledColors() const { return isEnabled(); }
    void SetColorProperty(TColor& field, TColor value);
    void RequestRepaint();

    TColor activeFrame_ = 0xFF8080, activeFont_ = clRed, inactive_ = clGray;
    int frameWidth_ = 1;
    TColor fontColor_ = clRed;
    QString caption_;
    int repaints_ = 0;
};

}  // namespace trigolo
