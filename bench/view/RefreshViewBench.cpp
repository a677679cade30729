// The redraw of a large plotter base plate (2000 tags) and of an endless web, each tag with one
// filled one-line marking in the screen face of its plotter font, drawn on a 1600 x 1000 image
// through the QPainter surface.
//
// An absolute time is not the same on two machines, so the plate's redraw is measured against a
// baseline in the same run: the same 2000 tag frames and marking fields filled with bare QPainter
// calls (no view code) and each text's pixels copied from an image made beforehand, the least a
// painter can do for the picture (DrawBare). The counters give both times, the redraw as a
// multiple of the baseline and the tags and texts the last redraw drew (the run fails unless it drew
// all 2000 of each); the aim is the redraw within 1.3 times the baseline, and under 8 ms
// where the baseline takes less than 6 ms.

#include "bench/support/BenchApplication.h"
#include "bench/support/BenchProjects.h"
#include "data/DataState.h"
#include "model/ProjectState.h"
#include "platform/gdi/ImageSurface.h"
#include "shell/Colors.h"
#include "shell/ProgramFaces.h"
#include "shell/ProgramGlobals.h"
#include "view/ViewHost.h"
#include "view/ViewState.h"
#include "view/Win32ApiView.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

class BenchHost : public Visu::ViewHost {
public:
    Gdi::ImageSurface surface{1600, 1000};
    Gdi::Surface& Surface() override { return surface; }
    void SurfaceChanged() override {}
    int32_t ViewLeft() const override { return 0; }
    int32_t ViewTop() const override { return 0; }
    int32_t RightBottomLeft() const override { return 1600; }
    int32_t RightBottomTop() const override { return 1000; }
    bool ShowLabelInfoChecked() const override { return false; }
    void DisableToolbar() override {}
    bool ScrollBarEnabled(Bar) const override { return false; }
    int32_t ScrollBarMax(Bar) const override { return 0; }
    int32_t ScrollBarValue(Bar) const override { return 0; }
    void SetScrollBarEnabled(Bar, bool) override {}
    void SetScrollBarMax(Bar, int16_t) override {}
    void SetScrollBarValue(Bar, int16_t) override {}
    void SetZoomChecked(bool) override {}
    void SetZoomButtonPressed(bool) override {}
    void SetMousePointer(Pointer) override {}
    int32_t MenuItemCount(Menu) const override { return 1; }
    void AddMenuItem(Menu) override {}
    void RemoveLastMenuItem(Menu) override {}
    std::string MenuItemCaption(Menu, int32_t) const override { return {}; }
    bool MenuItemVisible(Menu, int32_t) const override { return false; }
    void SetMenuItemCaption(Menu, int32_t, const std::string&) override {}
    void SetMenuItemVisible(Menu, int32_t, bool) override {}
    void SetMenuItemChecked(Menu, int32_t, bool) override {}
    void ClearTagCounts() override {}
    void AddTagCount(const std::string&) override {}
    void SetTagCountText(const std::string&) override {}
    Gdi::Rect WindowRect() const override { return {0, 0, 1600, 1000}; }
    Gdi::Point ClientOrigin() const override { return {}; }
};

// A filled marking over the tag: one line of "HP_2" 3 mm high, centred on (originX, 2 mm).
MarkingRecord OneLineMarking(const TagPosition& tag, int32_t originX, const std::string& text) {
    MarkingRecord marking = Bench::FilledMarkingOver(tag);
    marking.Format.LineCount = 1;
    marking.Format.FontName = "HP_2";
    marking.Format.CellHeight = 30;
    marking.Format.CharWidth = 15;
    marking.Format.Alignment = 6;
    marking.Format.OriginX = originX;
    marking.Format.OriginY = 2000;
    marking.Format.Bold = 400;
    marking.Lines[0] = text;
    return marking;
}

// Makes the segment the only one of the only project's plate, shown at the default zoom.
void UseOnlySegment(const std::string& deviceType, SegmentRecord segment) {
    BasePlateRecord basePlate;
    basePlate.Zoom = DefaultZoom;
    basePlate.Segments.push_back(std::move(segment));
    Bench::UseOnlyPlate(deviceType, "", std::move(basePlate));
}

// 40 labels of 50 tags, 9 x 6 mm each, in rows over a 500 x 300 mm plate.
void MakeLargePlate() {
    ResetProjectState();
    SegmentRecord segment;
    segment.ElementName = "Terminal blocks";
    segment.Right = 500000;
    segment.Bottom = 300000;
    segment.VisibleLeft = 1000;
    segment.VisibleTop = 1000;
    segment.VisibleRight = 499000;
    segment.VisibleBottom = 299000;
    for (int l = 0; l < 40; ++l) {
        LabelRecord label = Bench::MarkingLabel("Terminal blocks\\" + std::to_string(l), "Strip");
        for (int t = 0; t < 50; ++t) {
            const TagPosition tag = Bench::TagAt(2000 + t * 9500, 2000 + l * 7000, 9000, 6000);
            label.TagPositions.push_back(tag);
            label.Markings.push_back(OneLineMarking(tag, 4500, "X" + std::to_string(t + 1)));
        }
        segment.Labels.push_back(label);
    }
    UseOnlySegment("Plotter TX 300", std::move(segment));
}

// Colours loaded and a plate of 300 mm shown 1000 pixels high; done before the project is made.
void PrepareView() {
    Bench::GuiApplication();
    Colors::LoadColors();
    DefaultZoom = 1000.0F / 300000.0F;
    MaxZoom = 11 * DefaultZoom;
}

// Redraws the current base plate on the bench host once per round.
void MeasureRefresh(benchmark::State& state) {
    BenchHost host;
    Visu::InstallHost(&host);
    for (auto _ : state) {
        Win32Api::RefreshView();
        benchmark::DoNotOptimize(host.surface.Image().constBits());
    }
    Visu::InstallHost(nullptr);
}

// The face list gives HP_2 its built screen face, as the catalogue does; false when the face is not
// there.
bool UseScreenFaceOfHp2(benchmark::State& state, KeyedList& faces) {
    Fonts::AddProgramFaces(NORVANE_BIN_DIR);
    if (!QFontDatabase::families().contains("Norvane HP 2")) {
        state.SkipWithError("the screen faces are not built");
        return false;
    }
    faces.Clear();
    faces.Add("HP_2", "Norvane HP 2");
    return true;
}

// The baseline, the least a painter can do for the plate's picture: the pixels the view shows are
// the background, the segment's dark grey visible area in its black outline, each tag's black frame
// around its light grey inside, each marking's white field and each text's pixels. Filling each
// rectangle once and copying each text's pixels from an image made before the timing is the floor:
// no plain Qt drawing of the same picture does less, since the large area's pixels are put once
// (its outline as four strips), a small frame and its inside take the two fills that are faster
// than five, and no text is laid out or filled again.
struct BareDrawing {
    QRect visible;
    struct Text {
        QPoint at;
        const QImage* pixels = nullptr;
    };
    std::vector<QRect> frames;
    std::vector<QRect> fields;
    std::vector<Text> texts;
    // One image of each text, drawn as the view draws it (its face at the view's size, stretched
    // to the marking's character width).
    std::map<std::string, QImage> images;
};

// The current plate's tags, fields and texts, placed as the view places them (after a redraw).
BareDrawing BareDrawingOfPlate() {
    BareDrawing drawing;
    const auto rect = [](int32_t l, int32_t t, int32_t r, int32_t b) {
        return QRect(Win32Api::PixelX(l), Win32Api::PixelY(t), Win32Api::PixelX(r) - Win32Api::PixelX(l),
                     Win32Api::PixelY(b) - Win32Api::PixelY(t));
    };
    const SegmentRecord& segment = CurrentBasePlateRecord().Segments.at(0);
    const MarkingFormat& format = segment.Labels.at(0).Markings.at(0).Format;
    QFont face(QString::fromStdString(PlotterTtfFaceList.Item(format.FontName)));
    face.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferMatch));
    face.setPixelSize(Win32Api::Pixels(format.CellHeight * 100.0));
    const QFontMetricsF metrics(face);
    const double stretch = Win32Api::Pixels(format.CharWidth * 100.0) / metrics.averageCharWidth();
    drawing.visible =
        rect(segment.VisibleLeft, segment.VisibleTop, segment.VisibleRight, segment.VisibleBottom) &
        QRect(0, 0, 1600, 1000);
    for (const LabelRecord& label : segment.Labels) {
        for (const TagPosition& tag : label.TagPositions)
            drawing.frames.push_back(rect(tag.Left, tag.Top, tag.Right, tag.Bottom));
        for (const MarkingRecord& marking : label.Markings) {
            drawing.fields.push_back(rect(marking.Left, marking.Top, marking.Right, marking.Bottom));
            const QString text = QString::fromStdString(marking.Lines[0]);
            const double width = metrics.horizontalAdvance(text) * stretch;
            QImage& image = drawing.images[marking.Lines[0]];
            if (image.isNull()) {
                image = QImage(static_cast<int>(std::ceil(width)) + 2,
                               static_cast<int>(std::ceil(metrics.height())) + 2,
                               QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::transparent);
                QPainter painter(&image);
                painter.setRenderHint(QPainter::TextAntialiasing, false);
                painter.setPen(Qt::black);
                painter.setFont(face);
                painter.scale(stretch, 1);
                painter.drawText(QPointF(1, 1 + metrics.ascent()), text);
            }
            // Centred on the anchor, on the baseline.
            drawing.texts.push_back({QPoint(Win32Api::PixelX(marking.Left + marking.Format.OriginX) -
                                                static_cast<int>(width / 2) - 1,
                                            Win32Api::PixelY(marking.Bottom - marking.Format.OriginY) -
                                                static_cast<int>(metrics.ascent()) - 1),
                                     &image});
        }
    }
    return drawing;
}

// The baseline: the drawing with bare QPainter calls on an image of the view's size.
[[gnu::noinline]] void DrawBare(QImage& image, const BareDrawing& drawing) {
    image.fill(QColor(160, 160, 160));
    QPainter painter(&image);
    const QRect& v = drawing.visible;
    for (const QRect& strip :
         {QRect(v.left(), v.top(), v.width(), 1), QRect(v.left(), v.bottom(), v.width(), 1),
          QRect(v.left(), v.top() + 1, 1, v.height() - 2), QRect(v.right(), v.top() + 1, 1, v.height() - 2)})
        painter.fillRect(strip, Qt::black);
    painter.fillRect(v.adjusted(1, 1, -1, -1), QColor(128, 128, 128));
    for (const QRect& frame : drawing.frames) {
        painter.fillRect(frame, Qt::black);
        painter.fillRect(frame.adjusted(1, 1, -1, -1), QColor(192, 192, 192));
    }
    for (const QRect& field : drawing.fields)
        painter.fillRect(field, Qt::white);
    for (const BareDrawing::Text& text : drawing.texts)
        painter.drawImage(text.at, *text.pixels);
}

// The tags and texts the redraw drew: the frames whose corner pixel is the outline's black and the
// marking fields that hold a text's black pixel inside that outline.
std::pair<int, int> RedrawnTagsAndTexts(const QImage& view, const BareDrawing& drawing) {
    const QRgb black = qRgb(0, 0, 0);
    const auto isBlack = [&](int x, int y) { return view.valid(x, y) && view.pixel(x, y) == black; };
    int tags = 0;
    for (const QRect& frame : drawing.frames)
        tags += isBlack(frame.left(), frame.top()) ? 1 : 0;
    int texts = 0;
    for (const QRect& marking : drawing.fields) {
        const QRect field = marking.adjusted(1, 1, -1, -1);
        bool inked = false;
        for (int y = field.top(); y <= field.bottom() && !inked; ++y)
            for (int x = field.left(); x <= field.right() && !inked; ++x)
                inked = isBlack(x, y);
        texts += inked ? 1 : 0;
    }
    return {tags, texts};
}

double Milliseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

void BM_RefreshViewOf2000Tags(benchmark::State& state) {
    PrepareView();
    if (!UseScreenFaceOfHp2(state, PlotterTtfFaceList))
        return;
    MakeLargePlate();
    BenchHost host;
    Visu::InstallHost(&host);
    Win32Api::RefreshView();
    const BareDrawing drawing = BareDrawingOfPlate();
    QImage bare(host.surface.Width(), host.surface.Height(), QImage::Format_RGB32);
    double redraw = 0;
    double baseline = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Win32Api::RefreshView();
        benchmark::DoNotOptimize(host.surface.Image().constBits());
        const double redrawn = Milliseconds(start);
        const auto bareStart = std::chrono::steady_clock::now();
        DrawBare(bare, drawing);
        benchmark::DoNotOptimize(bare.constBits());
        baseline += Milliseconds(bareStart);
        redraw += redrawn;
        state.SetIterationTime(redrawn / 1000);
    }
    Visu::InstallHost(nullptr);
    // The last redraw drew every tag and every text.
    const auto [tags, texts] = RedrawnTagsAndTexts(host.surface.Image(), drawing);
    if (tags != 2000 || texts != 2000) {
        state.SkipWithError("the redraw left out tags or texts");
    }
    state.counters["redrawn_tags"] = tags;
    state.counters["redrawn_texts"] = texts;
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["redraw_ms"] = redraw / iterations;
    state.counters["baseline_ms"] = baseline / iterations;
    state.counters["redraw_over_baseline"] = baseline > 0 ? redraw / baseline : 0;
}
BENCHMARK(BM_RefreshViewOf2000Tags)->UseManualTime()->Unit(benchmark::kMillisecond);

// An endless web of 30000 tags in use, 10 x 6 mm side by side, each with one filled one-line marking.
void MakeLongWeb() {
    ResetProjectState();
    SegmentRecord segment;
    segment.ElementName = "Endless labels";
    segment.Right = 400000;
    segment.Bottom = 20000;
    segment.VisibleRight = 400000;
    segment.VisibleBottom = 20000;
    LabelRecord label = Bench::MarkingLabel("Endless labels", "Endless");
    label.VCount = 1;
    label.HCount = 30000;
    label.HPitch = 10000;
    label.LastTagInUse = 29999;
    for (int t = 0; t < 30000; ++t) {
        const TagPosition tag = Bench::TagAt(t * 10000, 0, 9500, 6000);
        label.TagPositions.push_back(tag);
        label.Markings.push_back(OneLineMarking(tag, 4750, std::to_string(t + 1)));
    }
    segment.Labels.push_back(label);
    UseOnlySegment("Printer Endless", std::move(segment));
}

void BM_RefreshViewOfEndlessWeb(benchmark::State& state) {
    PrepareView();
    if (!UseScreenFaceOfHp2(state, FontFaceList))
        return;
    MakeLongWeb();
    MeasureRefresh(state);
}
BENCHMARK(BM_RefreshViewOfEndlessWeb)->Unit(benchmark::kMillisecond);

} // namespace
