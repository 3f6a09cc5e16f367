// Draws the program's pictures: the four triangle orientations, the small logo and the
// About box's banner, written as BMP files into the folder given (resources/).
//   picture_gen OUTPUT_FOLDER [ICON_FOLDER]
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// BMP writers of our own: 24 bits per pixel, and 4 bits with a palette of up to 16 colours.
void Put16(QByteArray& b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); }
// Lowest byte first, as BMP files store numbers: 0x01020304 is appended as 04 03 02 01, whatever
// the byte order of the machine.
void Put32(QByteArray& b, quint32 v) {
    for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}

// The file header (14 bytes) and info header (40 bytes), up to where the palette starts. The
// caller must then append exactly `colors` entries of 4 bytes and `pixelBytes` of rows, because
// the file size and pixel offset are fixed here: 54 for 24 bits, 54 + 4 · 16 = 118 with 16
// colours.
QByteArray Headers(int width, int height, int bpp, int colors, quint32 pixelBytes) {
    QByteArray b;
    const quint32 offset = 14 + 40 + 4 * colors;
    b.append("BM");
    Put32(b, offset + pixelBytes);
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, 40);
    Put32(b, quint32(width));
    // A positive height says that the rows run from the bottom up, so both writers must start with
    // the image's last row.
    Put32(b, quint32(height));
    Put16(b, 1);
    Put16(b, quint16(bpp));
    Put32(b, 0);
    Put32(b, pixelBytes);
    Put32(b, 3780);  // 96 dpi
    Put32(b, 3780);
    Put32(b, quint32(colors));
    Put32(b, 0);
    return b;
}

// Opening for writing empties an existing file. A failed open or a short write returns false
// without printing, so the printed lines name the files that were written.
bool Save(const QByteArray& bytes, const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return false;
    std::printf("wrote %s\n", qPrintable(path));
    return true;
}

bool WriteBmp24(const QImage& source, const QString& path) {
    const QImage img = source.convertToFormat(QImage::Format_RGB888);
    // Rows are padded to a multiple of four bytes: a width of 3 needs 9 bytes and gets ((72 + 31)
    // / 32) · 4 = 12. The zeros that fill each new row serve as the padding.
    const int stride = ((img.width() * 24 + 31) / 32) * 4;
    QByteArray b = Headers(img.width(), img.height(), 24, 0, quint32(stride * img.height()));
    for (int y = img.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        const uchar* line = img.constScanLine(y);
        for (int x = 0; x < img.width(); ++x) {
            // Format_RGB888 holds red first and the file wants blue first, so the outer two bytes
            // change places.
            row[3 * x] = char(line[3 * x + 2]);
            row[3 * x + 1] = char(line[3 * x + 1]);
            row[3 * x + 2] = char(line[3 * x]);
        }
        b.append(row);
    }
    return Save(b, path);
}

// The palette may have at most 16 colours, since a pixel gets only four bits. The threshold mode
// picks the nearest palette colour for each pixel instead of dithering.
bool WriteBmp4(const QImage& source, const QVector<QRgb>& palette, const QString& path) {
    const QImage img = source.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
    const int stride = ((img.width() * 4 + 31) / 32) * 4;
    QByteArray b = Headers(img.width(), img.height(), 4, int(palette.size()), quint32(stride * img.height()));
    // Palette entries are blue, green, red and a zero byte. They must come between the headers and
    // the rows, where the pixel offset has left room for them.
    for (QRgb c : palette) b.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append('\0');
    for (int y = img.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < img.width(); ++x) {
            const int index = img.pixelIndex(x, y) & 0x0F;
            // Two pixels share a byte, the left one in the high half: indices 9 and 12 at x = 0
            // and 1 give 0x9C. The OR keeps the half already written.
            row[x / 2] = char(row[x / 2] | (x % 2 == 0 ? index << 4 : index));
        }
        b.append(row);
    }
    return Save(b, path);
}

// The families are tried in order, so the labels depend on which fonts are installed. A size in
// pixels keeps them independent of the screen's resolution.
QFont LabelFont(int pixels, bool italic = true) {
    QFont f;
    f.setFamilies({"Liberation Serif", "DejaVu Serif"});
    f.setPixelSize(pixels);
    f.setBold(true);
    f.setItalic(italic);
    return f;
}

// The right triangle with c along one edge: A and B the ends of c, C the right angle.
// right: C towards the right end; bottom: c at the bottom, C above it.
QImage Triangle(bool right, bool bottom) {
    constexpr int W = 400, H = 218;
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(QColor(255, 255, 250));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // A 3-4-5 triangle, c = 320 pixels: q = 204.8 from A to the foot, h = 153.6.
    const double ax = 40, bx = 360, baseY = 182, q = 204.8, h = 153.6;
    // Coordinates are worked out once, for C to the right and c at the bottom, and mirrored here.
    // C is at (244.8, 28.4); with right false its x becomes 400 − 244.8 = 155.2. Only points are
    // mirrored, not the painter, so text stays readable.
    auto at = [&](double x, double y) { return QPointF(right ? x : W - x, bottom ? y : H - y); };
    const QPointF A = at(ax, baseY), B = at(bx, baseY), C = at(ax + q, baseY - h), F = at(ax + q, baseY);

    p.setPen(QPen(QColor(190, 190, 180), 1));
    // Half-pixel offsets put the one-pixel pen on the centres of the border pixels, so that
    // antialiasing does not blur it over two.
    p.drawRect(QRectF(0.5, 0.5, W - 1, H - 1));

    // The right angles: at C and at the foot of the height.
    auto square = [&](QPointF corner, QPointF toward1, QPointF toward2, double size) {
        auto unit = [](QPointF v) { return v / std::hypot(v.x(), v.y()); };
        const QPointF u = unit(toward1 - corner) * size, v = unit(toward2 - corner) * size;
        // Only the two sides away from the corner are drawn, since the other two lie on lines of
        // the figure. The toward points give directions alone; their distance does not matter.
        QPolygonF poly{corner + u, corner + u + v, corner + v};
        p.drawPolyline(poly);
        p.drawPoint(corner + (u + v) / 2);
    };
    // Angle arcs at A and B.
    auto arc = [&](QPointF vertex, QPointF to1, QPointF to2, double radius, const QColor& color) {
        // The y difference is negated because the screen's y grows downwards while arcTo counts
        // angles counterclockwise.
        const double a1 = std::atan2(-(to1 - vertex).y(), (to1 - vertex).x()) * 180 / M_PI;
        const double a2 = std::atan2(-(to2 - vertex).y(), (to2 - vertex).x()) * 180 / M_PI;
        // The raw difference can go the long way round, so the loops bring it into −180° to 180°.
        // At B, unmirrored, the side to A may come out as −180° and the one to C as 126.87°:
        // 306.87° becomes −53.13°, the inner angle.
        double span = a2 - a1;
        while (span > 180) span -= 360;
        while (span < -180) span += 360;
        // Starting at the vertex makes arcTo add a straight line to the arc's start, and closing
        // the path completes the wedge.
        QPainterPath path(vertex);
        path.arcTo(QRectF(vertex.x() - radius, vertex.y() - radius, 2 * radius, 2 * radius), a1, span);
        path.closeSubpath();
        QColor fill = color;
        fill.setAlpha(60);
        p.setPen(QPen(color, 1.5));
        p.setBrush(fill);
        p.drawPath(path);
        // Without this reset the triangle's drawPolygon below would be filled with the last arc's
        // colour.
        p.setBrush(Qt::NoBrush);
    };
    arc(A, B, C, 44, QColor(0, 130, 60));
    arc(B, A, C, 34, QColor(200, 110, 0));

    // The height, dashed, and its foot.
    p.setPen(QPen(QColor(200, 30, 30), 2, Qt::DashLine));
    p.drawLine(C, F);
    p.setPen(QPen(QColor(200, 30, 30), 1.5));
    square(F, B, C, 10);

    // The sides.
    p.setPen(QPen(QColor(20, 30, 120), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(QPolygonF{A, B, C});
    p.setPen(QPen(QColor(20, 30, 120), 1.5));
    square(C, A, B, 14);

    // Labels, upright in every orientation.
    auto label = [&](const QString& text, QPointF centre, const QColor& color, int pixels = 22) {
        // Only a single ASCII letter is set in italics; α and β stay upright.
        p.setFont(LabelFont(pixels, text.size() == 1 && text[0].isLetter() && text[0].unicode() < 128));
        p.setPen(color);
        p.drawText(QRectF(centre.x() - 20, centre.y() - 15, 40, 30), Qt::AlignCenter, text);
    };
    const QColor side(20, 30, 120);
    auto outside = [&](QPointF from, QPointF to, double distance) {
        // The midpoint of a side, moved away from the triangle's inside.
        const QPointF mid = (from + to) / 2, centroid = (A + B + C) / 3;
        QPointF n(-(to - from).y(), (to - from).x());
        n /= std::hypot(n.x(), n.y());
        // Which way the normal points depends on the mirroring and on the order of the two ends.
        // Comparing it with the direction away from the centroid makes one rule work for all four
        // pictures.
        if (QPointF::dotProduct(n, mid - centroid) < 0) n = -n;
        return mid + n * distance;
    };
    label("a", outside(B, C, 16), side);
    label("b", outside(A, C, 16), side);
    label("c", outside(A, B, 16), side);
    // The shift is always towards A, into the wider part beside the height: left when C is to the
    // right, otherwise right.
    label("h", (C + F) / 2 + QPointF(right ? -12 : 12, 0), QColor(200, 30, 30));
    // α sits on the line from A to the middle of the opposite side, 62 pixels out and so beyond
    // the arc of radius 44. β does the same from B, at 52 against 34.
    label(QString::fromUtf8("α"),
          A + (((B + C) / 2 - A) / std::hypot(((B + C) / 2 - A).x(), ((B + C) / 2 - A).y())) * 62, QColor(0, 130, 60),
          24);
    label(QString::fromUtf8("β"),
          B + (((A + C) / 2 - B) / std::hypot(((A + C) / 2 - B).x(), ((A + C) / 2 - B).y())) * 52, QColor(200, 110, 0),
          24);
    // The vertices' names, small.
    auto vertexName = [&](const QString& n, QPointF v) {
        const QPointF centroid = (A + B + C) / 3;
        QPointF d = v - centroid;
        d /= std::hypot(d.x(), d.y());
        label(n, v + d * 15, QColor(90, 90, 90), 15);
    };
    vertexName("A", A);
    vertexName("B", B);
    vertexName("C", C);
    return img;
}

// The impossible triangle: three square beams along the axes, seen along (1, 1, 1), so
// that the top of the last one meets the start of the first; red, green and blue.
struct Point3 {
    double x, y, z;
};
// Adding the same amount to x, y and z leaves the result unchanged, so (4, 4, 4) lands on (0, 0,
// 0). The impossible join rests on this: with L = 4, the cube at the last beam's top covers the
// one at the first beam's start exactly.
QPointF Isometric(Point3 p) { return QPointF((p.x - p.y) * std::sqrt(3.0) / 2, -(p.z - 0.5 * (p.x + p.y))); }

QImage Logo() {
    constexpr int S = 32;
    constexpr double L = 4;
    struct Beam {
        double x0, x1, y0, y1, z0, z1;
        QColor light, dark;
    };
    const Beam beams[] = {
        {0, L + 1, 0, 1, 0, 1, QColor(255, 0, 0), QColor(128, 0, 0)},
        {L, L + 1, 0, L + 1, 0, 1, QColor(0, 255, 0), QColor(0, 128, 0)},
        {L, L + 1, L, L + 1, 0, L + 1, QColor(0, 0, 255), QColor(0, 0, 128)},
    };
    struct Face {
        QPolygonF outline;
        QColor color;
        double depth;
        int beam;
    };
    std::vector<Face> faces;
    for (int i = 0; i < 3; ++i) {
        const Beam& b = beams[i];
        // Only the three faces turned towards the viewer are built. The upper one gets the light
        // colour, the other two the dark one.
        const std::vector<std::vector<Point3>> quads = {
            {{b.x1, b.y0, b.z0}, {b.x1, b.y1, b.z0}, {b.x1, b.y1, b.z1}, {b.x1, b.y0, b.z1}},  // +x
            {{b.x0, b.y1, b.z0}, {b.x1, b.y1, b.z0}, {b.x1, b.y1, b.z1}, {b.x0, b.y1, b.z1}},  // +y
            {{b.x0, b.y0, b.z1}, {b.x1, b.y0, b.z1}, {b.x1, b.y1, b.z1}, {b.x0, b.y1, b.z1}},  // +z
        };
        for (std::size_t q = 0; q < quads.size(); ++q) {
            Face f{{}, q == 2 ? b.light : b.dark, 0, i};
            // The depth is the mean of x + y + z over the four corners, larger being nearer the
            // viewer. The first beam's +x face has 5 + 0.5 + 0.5 = 6. The comma keeps both steps
            // inside the loop.
            for (const Point3& p : quads[q]) f.outline << Isometric(p), f.depth += (p.x + p.y + p.z) / 4;
            faces.push_back(f);
        }
    }
    // Farthest first, so that nearer faces paint over those behind them.
    std::stable_sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.depth < b.depth; });
    QImage img(S, S, QImage::Format_RGB32);
    img.fill(Qt::white);
    // Antialiasing is left off, so the picture holds just the fill colours, black and white. All
    // of them are in the palette main passes, and the step to 4 bits changes no colour.
    QPainter p(&img);
    QRectF bounds;
    for (const Face& f : faces) bounds |= f.outline.boundingRect();
    // Leaves a margin of at least one pixel on each side. The outline is about 5.2 wide and 6
    // high, so the scale is 30 / 6 = 5 pixels per unit.
    const double scale = (S - 2) / std::max(bounds.width(), bounds.height());
    p.translate(S / 2.0, S / 2.0);
    p.scale(scale, scale);
    // Painter transforms apply to points in reverse order: the drawing's centre goes to the
    // origin, is scaled, then moves to the middle of the image.
    p.translate(-bounds.center());
    auto draw = [&](const Face& f) {
        p.setBrush(f.color);
        // A pen of width 0 stays one pixel wide under the scaling.
        p.setPen(QPen(Qt::black, 0));
        p.drawPolygon(f.outline);
    };
    for (const Face& f : faces) draw(f);
    // The impossible join: the first beam's start passes in front of the last beam's top.
    QPolygonF corner;
    for (Point3 q :
         {Point3{1, 0, 0}, Point3{1, 1, 0}, Point3{0, 1, 0}, Point3{0, 1, 1}, Point3{0, 0, 1}, Point3{1, 0, 1}})
        corner << Isometric(q);
    // The hexagon is the outline of the unit cube at the first beam's start. Drawing only that
    // beam again inside it covers the last beam's top there and leaves the rest alone.
    QPainterPath clip;
    clip.addPolygon(corner);
    p.setClipPath(clip);
    for (const Face& f : faces)
        if (f.beam == 0) draw(f);
    return img;
}

QImage Banner() {
    constexpr int W = 1024, H = 326;
    QImage img(W, H, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, W, H);
    g.setColorAt(0, QColor(0, 0, 110));
    g.setColorAt(1, QColor(40, 90, 200));
    p.fillRect(img.rect(), g);
    // A triangle with its height, as in the main window.
    const QPointF A(70, 280), B(430, 280), C(300, 60), F(300, 280);
    p.setPen(QPen(QColor(255, 255, 255), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(QPolygonF{A, B, C});
    p.setPen(QPen(QColor(255, 210, 60), 5, Qt::DashLine));
    p.drawLine(C, F);
    QFont title;
    title.setFamilies({"Liberation Sans", "DejaVu Sans"});
    title.setPixelSize(150);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRectF(450, 40, 560, 190), Qt::AlignLeft | Qt::AlignVCenter, "Trigolo");
    title.setPixelSize(40);
    title.setBold(false);
    p.setFont(title);
    p.setPen(QColor(220, 230, 255));
    p.drawText(QRectF(460, 220, 560, 60), Qt::AlignLeft | Qt::AlignVCenter, "right triangles, exactly");
    return img;
}

// The application icon at one size, drawn as the scalable icon in
// packaging/icons/example.trigolo.Trigolo.svg is (a 128 × 128 design).
QImage Icon(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; clearing them also keeps the area outside the rounded
    // square transparent.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below is in units of the 128 design, pen widths included: at size 48 the factor
    // is 0.375 and the outline of 7 becomes 2.625 pixels.
    p.scale(size / 128.0, size / 128.0);
    QLinearGradient g(0, 0, 128, 128);
    g.setColorAt(0, QColor(0x00, 0x00, 0x6e));
    g.setColorAt(1, QColor(0x28, 0x5a, 0xc8));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(4, 4, 120, 120), 20, 20);
    const QPolygonF triangle{QPointF(16, 100), QPointF(112, 100), QPointF(77.4, 27.2)};
    p.setBrush(QColor(255, 255, 255, 38));
    p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(triangle);
    QPen height(QColor(0xff, 0xd2, 0x3c), 5);
    // Dash lengths count in pen widths, so dividing by 5 gives dashes of 9 and gaps of 6 design
    // units.
    height.setDashPattern({9.0 / 5, 6.0 / 5});
    p.setPen(height);
    p.drawLine(QPointF(77.4, 27.2), QPointF(77.4, 100));
    p.setPen(QPen(QColor(0xff, 0xd2, 0x3c), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{QPointF(77.4, 91), QPointF(86.4, 91), QPointF(86.4, 100)});
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    // Must exist before any text is drawn, because Qt's fonts need the application object.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: picture_gen OUTPUT_FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]) + "/";
    // Each write below stands before `&& ok`, so a failure does not stop the later pictures, yet
    // still makes the exit code 1.
    bool ok = true;
    // The loop values choose the file name too: Triangle(true, false) is written as
    // Dreieck_RO.bmp.
    for (bool right : {true, false})
        for (bool bottom : {true, false})
            ok = WriteBmp24(Triangle(right, bottom),
                            out + QString("Dreieck_%1%2.bmp").arg(right ? "R" : "L").arg(bottom ? "U" : "O")) &&
                 ok;
    const QVector<QRgb> palette16 = {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
                                     qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
                                     qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
                                     qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    ok = WriteBmp4(Logo(), palette16, out + "Logo.bmp") && ok;
    ok = WriteBmp24(Banner(), out + "Banner.bmp") && ok;
    // The window icon, raw (blue, green, red, straight alpha): the program shows it undecoded.
    const QImage icon = Icon(48).convertToFormat(QImage::Format_ARGB32);
    QFile raw(out + "icon-48.bgra");
    ok = raw.open(QIODevice::WriteOnly) &&
         raw.write(reinterpret_cast<const char*>(icon.constBits()), icon.sizeInBytes()) == icon.sizeInBytes() && ok;
    if (argc > 2) {  // the application icon's sizes, into the second folder
        const QString icons = QString::fromLocal8Bit(argv[2]) + "/";
        for (int size : {16, 24, 32, 48, 64, 128, 256}) {
            const QString path = icons + QString("example.trigolo.Trigolo-%1.png").arg(size);
            ok = Icon(size).save(path, "PNG") && ok;
            std::printf("wrote %s\n", qPrintable(path));
        }
    }
    return ok ? 0 : 1;
}
