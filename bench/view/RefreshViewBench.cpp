// The redraw of a large plotter base plate (2000 tags) and of an endless web, each tag with one
// filled one-line marking in the screen face of its plotter font, drawn on a 1600 x 1000 image
// through the QPainter surface.
//
// An absolute time is not the same on two machines, so the plate's redraw is measured against a
// baseline in the same run: the view's own picture drawn with bare QPainter calls (no view code),
// the background and the visible area put once, each tag as its black frame and white inside, and
// each text's pixels copied from an image made beforehand, the least a painter can do for the
// picture (DrawBare). Before the timing the run fails unless the baseline's picture is the view's,
// pixel for pixel. The counters give both times, the redraw as a multiple of the baseline and the
// tags and texts the last redraw drew (the run fails unless it drew all 2000 of each); the aim is
// the redraw within 1.3 times the baseline, and under 8 ms where the baseline takes less than 6 ms.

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
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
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
// around its white inside (the marking's field, which is the tag's) and each text's black pixels.
// Putting the background and the visible area once each (outside and inside the outline, the
// outline as four strips), each tag as a black fill and its inside's white fill, and copying each
// text's pixels from an image made before the timing is the floor: no text is laid out or filled
// again, and the picture is the view's, pixel for pixel (the run fails when it is not).
struct BareDrawing {
    QRect visible;
    struct Text {
        QPoint at;
        const QImage* pixels = nullptr;
    };
    std::vector<QRect> frames;
    std::vector<QRect> fields;
    std::vector<Text> texts;
    // Each text's black pixels within their bounds, and where they stand from the point the view
    // writes the text at, cut from the view's own picture: the view writes a text by its ink, so
    // its pixels stand alike at every marking.
    struct TextImage {
        QImage pixels;
        QPoint offset;
    };
    std::map<std::string, TextImage> images;
};

// The black pixels of the area of the view's picture, within their bounds.
BareDrawing::TextImage InkOf(const QImage& view, const QRect& area, const QPoint& anchor) {
    const QRgb black = qRgb(0, 0, 0);
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (view.pixel(x, y) == black)
                ink |= QRect(x, y, 1, 1);
    BareDrawing::TextImage text{QImage(ink.size(), QImage::Format_ARGB32_Premultiplied),
                                ink.topLeft() - anchor};
    text.pixels.fill(Qt::transparent);
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x)
            if (view.pixel(x, y) == black)
                text.pixels.setPixel(x - ink.left(), y - ink.top(), black);
    return text;
}

// The current plate's tags, fields and texts, placed as the view places them, and the texts'
// pixels from the view's picture (after a redraw).
BareDrawing BareDrawingOfPlate(const QImage& view) {
    BareDrawing drawing;
    const auto rect = [](int32_t l, int32_t t, int32_t r, int32_t b) {
        return QRect(Win32Api::PixelX(l), Win32Api::PixelY(t), Win32Api::PixelX(r) - Win32Api::PixelX(l),
                     Win32Api::PixelY(b) - Win32Api::PixelY(t));
    };
    const SegmentRecord& segment = CurrentBasePlateRecord().Segments.at(0);
    drawing.visible =
        rect(segment.VisibleLeft, segment.VisibleTop, segment.VisibleRight, segment.VisibleBottom);
    for (const LabelRecord& label : segment.Labels) {
        for (const TagPosition& tag : label.TagPositions)
            drawing.frames.push_back(rect(tag.Left, tag.Top, tag.Right, tag.Bottom));
        for (const MarkingRecord& marking : label.Markings) {
            const QRect field = rect(marking.Left, marking.Top, marking.Right, marking.Bottom);
            drawing.fields.push_back(field);
            const QPoint anchor(Win32Api::PixelX(marking.Left + marking.Format.OriginX),
                                Win32Api::PixelY(marking.Bottom - marking.Format.OriginY));
            auto image = drawing.images.find(marking.Lines[0]);
            if (image == drawing.images.end())
                image = drawing.images
                            .emplace(marking.Lines[0], InkOf(view, field.adjusted(1, 1, -1, -1), anchor))
                            .first;
            drawing.texts.push_back({anchor + image->second.offset, &image->second.pixels});
        }
    }
    return drawing;
}

// The baseline: the drawing with bare QPainter calls on an image of the view's size.
[[gnu::noinline]] void DrawBare(QImage& image, const BareDrawing& drawing) {
    QPainter painter(&image);
    // The visible area's outline lies where the area does, also where that is beyond the picture.
    const QRect& v = drawing.visible;
    const QRect shown = v & image.rect();
    const QColor background(160, 160, 160);
    painter.fillRect(QRect(0, 0, image.width(), shown.top()), background);
    painter.fillRect(QRect(0, shown.bottom() + 1, image.width(), image.height() - shown.bottom() - 1),
                     background);
    painter.fillRect(QRect(0, shown.top(), shown.left(), shown.height()), background);
    painter.fillRect(QRect(shown.right() + 1, shown.top(), image.width() - shown.right() - 1, shown.height()),
                     background);
    for (const QRect& strip :
         {QRect(v.left(), v.top(), v.width(), 1), QRect(v.left(), v.bottom(), v.width(), 1),
          QRect(v.left(), v.top() + 1, 1, v.height() - 2), QRect(v.right(), v.top() + 1, 1, v.height() - 2)})
        painter.fillRect(strip & shown, Qt::black);
    painter.fillRect(v.adjusted(1, 1, -1, -1) & shown, QColor(128, 128, 128));
    for (const QRect& frame : drawing.frames) {
        painter.fillRect(frame, Qt::black);
        painter.fillRect(frame.adjusted(1, 1, -1, -1), Qt::white);
    }
    for (const BareDrawing::Text& text : drawing.texts)
        painter.drawImage(text.at, *text.pixels);
}

// The pixels where two pictures of one size differ.
int DifferingPixels(const QImage& a, const QImage& b) {
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x)
            differing += left.pixel(x, y) != right.pixel(x, y) ? 1 : 0;
    return differing;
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
    const BareDrawing drawing = BareDrawingOfPlate(host.surface.Image());
    QImage bare(host.surface.Width(), host.surface.Height(), QImage::Format_RGB32);
    DrawBare(bare, drawing);
    // The baseline does the view's work: its picture is the view's.
    if (const int differing = DifferingPixels(bare, host.surface.Image()); differing != 0) {
        state.SkipWithError(
            ("the baseline's picture differs from the view's in " + std::to_string(differing) + " pixels")
                .c_str());
        Visu::InstallHost(nullptr);
        return;
    }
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
