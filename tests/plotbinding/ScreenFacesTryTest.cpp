// The screen faces of the plotter fonts in the program started on the try folder: every plotter font
// of the catalogue stands as its own face, which has a glyph for every character the plotter library
// measures and sets texts as wide as the library measures them; the marking editor's symbol panel
// shows the symbol font's symbols, drawn as the plotter draws them, not letters.

#include "data/DataState.h"
#include "markingeditor/CatalogueCodes.h"
#include "markingeditor/frmLabelPreview.h"
#include "model/ClipboardText.h"
#include "model/ProjectMarkings.h"
#include "model/TagMarking.h"
#include "output/device/NVPlotCalls.h"
#include "output/plot/OutputCoordinates.h"
#include "platform/gdi/ImageSurface.h"
#include "plotbinding/NVPlotLibrary.h"
#include "tests/plotbinding/SimulatedTry.h"
#include "tools/fontbuilder/HpglStrokes.h"
#include "view/ViewHost.h"
#include "view/ViewState.h"
#include "view/VisuZoom.h"
#include "view/Win32ApiView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTest>

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <unistd.h>

namespace {

using namespace SimulatedTryTesting;
using ::testing::IsEmpty;

class ScreenFacesTryTest : public SimulatedTry {
protected:
    // Off the screen, the program opens on a screen of 1600 x 1000 pixels, an operator's, so that the
    // view opens at the zoom it opens at for them.
    static void SetUpTestSuite() {
        // The platform reads its screens as the program starts; the file is not needed after.
        const QString config = QDir::temp().filePath(QString("norvane-screen-%1.json").arg(getpid()));
        if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
            QFile file(config);
            if (file.open(QIODevice::WriteOnly))
                file.write(R"({"screens": [{"name": "operator", "x": 0, "y": 0, "width": 1600, "height": 1000,
                             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
            qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
        }
        SimulatedTry::SetUpTestSuite();
        QFile::remove(config);
    }
    // The project printed through the menu, its plot dialog answered: the HP-GL the plotter received
    // for this print alone.
    static void PrintJob(std::string& job) {
        const size_t received = ReceivedHpgl().size();
        {
            PlotDialogPresser presser;
            Print();
            ASSERT_GE(presser.okPresses, 1);
        }
        job = ReceivedHpgl().substr(received);
    }
    // How far the HP-GL the simulated plotter receives lies from the device micrometres the program
    // hands the library: a line plotted from a known point, its first point as received.
    static FaceStrokes::Point LibraryShift() {
        FaceStrokes::Point shift{0, 0};
        if (!NVPlotCalls::SelectPlotter(3, 1, -1, CurrentPlotter, false) ||
            !NVPlotCalls::InitializePlotter(CurrentPlotter.Index)) {
            ADD_FAILURE() << "the simulated plotter does not open";
            return shift;
        }
        const size_t received = ReceivedHpgl().size();
        const int32_t x1 = 100000, y1 = 100000, x2 = 110000, y2 = 100000;
        EXPECT_GE(NVPlotLibrary::Result16(NVPlotLibrary::Linie_plotten(&x1, &y1, &x2, &y2)), 0);
        EXPECT_GE(NVPlotLibrary::Plot_Job_beenden(), 0);
        NVPlotCalls::ResetPlotter();
        const std::vector<FaceStrokes::Stroke> line =
            FaceStrokes::PenDownStrokes(ReceivedHpgl().substr(received), 0);
        if (line.empty() || line.front().empty()) {
            ADD_FAILURE() << "the line was not plotted";
            return shift;
        }
        return {line.front().front().x - x1, line.front().front().y - y1};
    }
};

// The library measures at 10 mm, the faces are set at an em of 200 pixels.
constexpr int32_t kHeight = 100;
constexpr int32_t kNormalWidth = 100;
constexpr int kEmPixels = 200;

int32_t LibraryLength(const std::string& bytes, const std::string& font) {
    const char* text = bytes.c_str();
    const char* name = font.c_str();
    return NVPlotLibrary::Plotter_Zeichenlaenge(&text, &name, &kHeight, &kNormalWidth);
}

QFont FaceAt(const std::string& family, int pixels) {
    QFont face(QString::fromStdString(family));
    face.setPixelSize(pixels);
    face.setHintingPreference(QFont::PreferNoHinting);
    return face;
}

// The codes of the font's code page a test of its characters covers: the umlauts and the sharp s
// where the code page has them, and every code of the upper half it defines but the no-break space,
// which is a blank.
std::vector<uint8_t> CharacterCodes(const std::string& font) {
    const int32_t codePage = project::CodePageOfFont(font);
    std::set<uint8_t> codes;
    for (const char* letter : {"Ä", "Ö", "Ü", "ä", "ö", "ü", "ß"}) {
        const std::string byte = project::Utf8ToCodePage(letter, codePage);
        if (byte.size() == 1 && project::CodePageToUtf8(byte, codePage) == letter)
            codes.insert(static_cast<uint8_t>(byte[0]));
    }
    constexpr int NoBreakSpace = 0xA0;
    for (int code = 0x80; code <= 0xFF; ++code)
        if (code != NoBreakSpace &&
            !project::CodePageToUtf8(std::string(1, static_cast<char>(code)), codePage).empty())
            codes.insert(static_cast<uint8_t>(code));
    return {codes.begin(), codes.end()};
}

// The characters the program shows a code of the font as: its character in the font's code page and,
// for a symbol font, the code itself (the symbol character set).
std::vector<QString> ShownAs(const std::string& byte, const std::string& font) {
    std::vector<QString> shown;
    const std::string text = project::CodePageToUtf8(byte, project::CodePageOfFont(font));
    if (!text.empty())
        shown.push_back(QString::fromStdString(text));
    if (FontProperties.SymbolFont)
        shown.push_back(QString(QChar(static_cast<unsigned char>(byte[0]))));
    return shown;
}

TEST_F(ScreenFacesTryTest, EveryPlotterFontHasItsFaceWithTheLibrarysCharactersAndWidths) {
    const QStringList families = QFontDatabase::families();
    ASSERT_THAT(PlotterFontList, ::testing::Contains("Plotter_Symbols"));
    for (const std::string& font : PlotterFontList) {
        SCOPED_TRACE(font);
        ASSERT_TRUE(Database::GetFontProperties(font));
        const std::string family = PlotterTtfFaceList.Item(font);
        ASSERT_TRUE(families.contains(QString::fromStdString(family))) << family;
        const QFont face = FaceAt(family, kEmPixels);
        const QRawFont raw = QRawFont::fromFont(face);
        ASSERT_EQ(raw.familyName().toStdString(), family);
        // The catalogue's capital height is the face's.
        EXPECT_NEAR(raw.capHeight() / kEmPixels, FontProperties.CapitalHeight, 0.005);

        std::vector<int> missing;
        for (int code = 32; code <= 255; ++code) {
            const std::string byte(1, static_cast<char>(code));
            if (LibraryLength(byte, font) <= 0)
                continue;
            for (const QString& character : ShownAs(byte, font))
                if (!raw.supportsCharacter(character.at(0)))
                    missing.push_back(code);
        }
        EXPECT_THAT(missing, IsEmpty());

        // A text as wide on the screen at a capital height as the library measures it at that height.
        const double capital = kEmPixels * FontProperties.CapitalHeight;
        for (const char* text : {"HAMBURG", "QUAX WITZ", "0123456789", "Größe", "AV To"}) {
            const std::string bytes = project::Utf8ToCodePage(text, project::CodePageOfFont(font));
            const QString shown =
                QString::fromStdString(project::CodePageToUtf8(bytes, project::CodePageOfFont(font)));
            if (shown != QString::fromUtf8(text))
                continue; // the code page has no such letters
            const double library = static_cast<double>(LibraryLength(bytes, font)) / (kHeight * 100);
            const double screen = QFontMetricsF(face).horizontalAdvance(shown) / capital;
            EXPECT_NEAR(screen / library, 1.0, 0.02)
                << text << ": screen " << screen << ", library " << library;
        }
    }
}

// How a picture maps the model's micrometres onto its pixels: x pixels = zoom (x + offsetX).
struct PixelMapping {
    double zoom;
    double offsetX;
    double offsetY;
    int X(double x) const { return static_cast<int>(std::lround(zoom * (x + offsetX))); }
    int Y(double y) const { return static_cast<int>(std::lround(zoom * (y + offsetY))); }
};

PixelMapping ViewMapping() {
    return {ViewZoom, static_cast<double>(ViewOffsetX), static_cast<double>(ViewOffsetY)};
}

// A marking's text as a picture shows it and as the plotter draws it, both in the picture's pixels.
class PenAndScreen {
public:
    // The picture's pixels, and the pen's strokes of the job that fall on the marking: the point where
    // the plot puts the marking's anchor (its left edge plus OriginX on its bottom edge less OriginY, in
    // the HP-GL's micrometres) stands for the anchor on the plate, y running down the plate.
    PenAndScreen(const QImage& view, const MarkingRecord& marking, OutputCoordinates::Point plottedAnchor,
                 const std::vector<FaceStrokes::Stroke>& job, PixelMapping mapping = ViewMapping())
        : view_(view), marking_(marking), anchor_(plottedAnchor), mapping_(mapping),
          box_(mapping.X(marking.Left), mapping.Y(marking.Top),
               mapping.X(marking.Right) - mapping.X(marking.Left),
               mapping.Y(marking.Bottom) - mapping.Y(marking.Top)) {
        for (const FaceStrokes::Stroke& stroke : job) {
            std::vector<QPointF> points;
            for (const FaceStrokes::Point& p : stroke)
                points.push_back(ViewPoint(p));
            const bool inside = std::all_of(points.begin(), points.end(), [&](QPointF p) {
                return QRectF(box_).adjusted(-1, -1, 1, 1).contains(p);
            });
            if (inside)
                strokes_.push_back(std::move(points));
        }
        // Each stroke belongs to the character whose advance holds its middle: the library's lengths of
        // the text's beginnings, from the start of the line the alignment puts at the anchor.
        const std::string& text = marking.Lines[0];
        const double share = marking.Format.Alignment == 6 ? 0.5 : marking.Format.Alignment == 2 ? 1 : 0;
        const double start = mapping.zoom * (marking.Left + marking.Format.OriginX + mapping.offsetX) -
                             mapping.zoom * Length(text) * share;
        for (size_t k = 1; k <= text.size(); ++k)
            ends_.push_back(start + mapping.zoom * Length(text.substr(0, k)));
    }

    size_t Characters() const { return ends_.size(); }
    size_t Strokes(size_t character) const { return Of(character).size(); }

    // The character's strokes of which every point, every quarter pixel along the stroke, has ink of
    // the screen within reach pixels.
    size_t InkedStrokes(size_t character, int reach) const {
        size_t inked = 0;
        for (const std::vector<QPointF>& stroke : Of(character)) {
            bool linked = true;
            for (size_t i = 0; i < stroke.size(); ++i) {
                const QPointF from = stroke[i];
                const QPointF to = stroke[std::min(i + 1, stroke.size() - 1)];
                const int steps = std::max(1, static_cast<int>(std::ceil(QLineF(from, to).length() * 4)));
                for (int s = 0; s <= steps; ++s) {
                    const QPointF p = from + (to - from) * s / steps;
                    const QPoint q(static_cast<int>(std::lround(p.x())),
                                   static_cast<int>(std::lround(p.y())));
                    bool near = false;
                    for (int dy = -reach; dy <= reach; ++dy)
                        for (int dx = -reach; dx <= reach; ++dx)
                            near = near || Ink(q + QPoint(dx, dy));
                    linked = linked && near;
                }
            }
            inked += linked ? 1 : 0;
        }
        return inked;
    }

    // The marking's box of the picture beside (below) the pen's drawing, enlarged (eight times the size
    // unless told).
    QImage Picture(int scale = 8) const {
        const QImage screen = view_.copy(box_);
        QImage picture(box_.width(), 2 * box_.height() + 1, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.drawImage(0, 0, screen);
        painter.drawImage(QPoint(0, box_.height() + 1), PenPixels().copy(box_));
        painter.end();
        return picture.scaled(picture.size() * scale);
    }

private:
    QPointF ViewPoint(const FaceStrokes::Point& p) const {
        const double x = marking_.Left + marking_.Format.OriginX + (p.x - anchor_.X);
        const double y = marking_.Bottom - marking_.Format.OriginY - (p.y - anchor_.Y);
        return {mapping_.zoom * (x + mapping_.offsetX), mapping_.zoom * (y + mapping_.offsetY)};
    }
    int32_t Length(const std::string& bytes) const {
        const char* text = bytes.c_str();
        const char* font = marking_.Format.FontName.c_str();
        return NVPlotLibrary::Plotter_Textlaenge(&text, &font, &marking_.Format.FontHeight,
                                                 &marking_.Format.FontWidth);
    }
    std::vector<std::vector<QPointF>> Of(size_t character) const {
        std::vector<std::vector<QPointF>> of;
        for (const std::vector<QPointF>& stroke : strokes_) {
            double middle = 0;
            for (const QPointF p : stroke)
                middle += p.x() / static_cast<double>(stroke.size());
            const size_t c =
                static_cast<size_t>(std::upper_bound(ends_.begin(), ends_.end(), middle) - ends_.begin());
            if (c == character)
                of.push_back(stroke);
        }
        return of;
    }
    // The texts are black, on a white marking or on the colour of a selected one.
    bool Ink(QPoint p) const { return box_.contains(p) && view_.pixel(p) == qRgb(0, 0, 0); }
    // The strokes one pixel wide, the pixel of a point the one the view's rounding gives it.
    QImage PenPixels() const {
        QImage pen(view_.size(), QImage::Format_RGB32);
        pen.fill(Qt::white);
        QPainter painter(&pen);
        painter.setPen(QPen(Qt::black, 0));
        for (const std::vector<QPointF>& stroke : strokes_) {
            QPainterPath path(stroke.front() + QPointF(0.5, 0.5));
            for (const QPointF p : stroke)
                path.lineTo(p + QPointF(0.5, 0.5));
            painter.drawPath(path);
            painter.drawPoint(stroke.front() + QPointF(0.5, 0.5));
        }
        return pen;
    }

    QImage view_;
    MarkingRecord marking_;
    OutputCoordinates::Point anchor_;
    PixelMapping mapping_;
    QRect box_;
    std::vector<std::vector<QPointF>> strokes_;
    std::vector<double> ends_;
};

// "AB12" and "Größe" typed into the first two tags of the KT 10x5 plate of a new project: at the zoom
// it opens with, each character keeps all of its strokes, every point of each stroke the plotter draws
// for it having ink of the screen within a pixel; at each finer zoom step to twice that, within two
// pixels (the plot lifts its texts by a twentieth of their height, which the view does not, and the
// view's font sizes are whole pixels). The pictures of each zoom, the view above the pen's one-pixel
// lines, are kept for a look (NORVANE_SCREENSHOTS, else "screenshots").
TEST_F(ScreenFacesTryTest, TextsKeepEveryStrokeThePenDrawsFromTheOpeningZoomOn) {
    NewPlotterProject();
    ASSERT_EQ(CurrentBasePlateRecord().Segments.front().ElementName, "KT 10x5 tag");
    ASSERT_EQ(CurrentBasePlateRecord().Zoom, DefaultZoom);
    ChooseFirstTag();
    QWidget* surface = window->focusWidget();
    QTest::keyClicks(surface, "AB12");
    QTest::keyClick(surface, Qt::Key_Right);
    // The umlaut and the sharp s as a keyboard layout that has them types them.
    for (const QChar c : QString::fromUtf8("Größe"))
        QTest::sendKeyEvent(QTest::Click, surface, Qt::Key_unknown, QString(c), Qt::NoModifier);
    const std::vector<std::string> texts{"AB12", "Gr\xF6\xDF"
                                                 "e"};
    const FaceStrokes::Point library = LibraryShift();
    // Each marking, and where the plot puts its anchor: the program's mapping onto the device, then the
    // library's own of its device type.
    std::vector<MarkingRecord> markings;
    std::vector<OutputCoordinates::Point> anchors;
    const LabelRecord& label = CurrentSegmentRecord().Labels[0];
    OutputCoordinates::LabelMapping mapping(OutputCoordinates::CurrentDeviceOffset());
    mapping.Enter(CurrentSegmentRecord(), label);
    for (const std::string& text : texts)
        for (size_t e = 0; e < label.Markings.size(); ++e)
            if (const MarkingRecord& marking = label.Markings[e]; marking.Lines[0] == text) {
                markings.push_back(marking);
                const OutputCoordinates::Point device = mapping.Calibrated(
                    marking.Left + marking.Format.OriginX, marking.Bottom - marking.Format.OriginY, e);
                anchors.push_back({device.X + library.x, device.Y + library.y});
            }
    ASSERT_EQ(markings.size(), 2u) << "the texts went elsewhere";
    for (const MarkingRecord& marking : markings) {
        ASSERT_EQ(marking.Format.Alignment, 6); // centred: the character ends follow from the length
        ASSERT_EQ(marking.Format.Rotation, 0);
        ASSERT_EQ(marking.Format.FontHeight, 16);
    }

    std::string printed;
    ASSERT_NO_FATAL_FAILURE(PrintJob(printed));
    const std::vector<FaceStrokes::Stroke> job = FaceStrokes::PenDownStrokes(printed, 0);
    ASSERT_FALSE(job.empty());

    const QByteArray set = qgetenv("NORVANE_SCREENSHOTS");
    const QString folder =
        set.isEmpty() ? QDir::current().filePath("screenshots") : QString::fromLocal8Bit(set);
    QDir().mkpath(folder);
    for (int step = 0; step <= 5; ++step) {
        if (step > 0)
            Visu::ZoomStep(true, true, Win32Api::PixelX(markings[0].Left), Win32Api::PixelY(markings[0].Top));
        Win32Api::RefreshView();
        SCOPED_TRACE(testing::Message() << ViewZoom * 1000 << " pixels per millimetre");
        const QImage view = dynamic_cast<Gdi::ImageSurface&>(Visu::Host()->Surface()).Image();
        for (size_t m = 0; m < markings.size(); ++m) {
            SCOPED_TRACE(texts[m]);
            const PenAndScreen text(view, markings[m], anchors[m], job);
            ASSERT_EQ(text.Characters(), texts[m].size());
            const int reach = step == 0 ? 1 : 2;
            for (size_t c = 0; c < text.Characters(); ++c) {
                ASSERT_GT(text.Strokes(c), 0u) << "character " << c + 1;
                EXPECT_EQ(text.InkedStrokes(c, reach), text.Strokes(c)) << "character " << c + 1;
            }
            text.Picture().save(folder + QString("/opening-zoom-step%1-text%2.png").arg(step).arg(m + 1));
        }
    }
}

// The texts of a font's marks test, in its code page: the small high marks and dashes that a tag's
// size leaves less than a pixel of ink to at the opening zoom, letters and digits beside them, and the
// codes of the upper half CharacterCodes names, five to a tag.
std::vector<std::string> MarkTexts(const std::string& font) {
    const int32_t codePage = project::CodePageOfFont(font);
    std::vector<std::string> texts;
    const auto add = [&](const std::string& bytes) {
        std::string text;
        for (const char c : bytes)
            if (FontProperties.SymbolFont || !project::CodePageToUtf8(std::string(1, c), codePage).empty())
                text += c;
        if (!text.empty())
            texts.push_back(text);
    };
    add("\x93\x94\x95\x96\x97"); // quotation marks, bullet, en and em dash
    add("\x98\x99");             // small tilde, trade mark
    add("AB12");
    if (const std::string word = project::Utf8ToCodePage("Größe", codePage);
        project::CodePageToUtf8(word, codePage) == "Größe")
        add(word);
    std::string five;
    for (const uint8_t code : CharacterCodes(font)) {
        five += static_cast<char>(code);
        if (five.size() == 5) {
            add(five);
            five.clear();
        }
    }
    add(five);
    return texts;
}

// In every plotter font, the marks, letters and codes of MarkTexts on the tags of the KT 10x5 plate
// of a new project, in the character set the font gives, centred, left- and right-aligned in turn
// (the plotter places a text by its length from the ink of its first character to the ink of its last
// one): at the zoom the project opens with, at twice it and at the largest, the screen keeps the
// strokes the plotter draws, every point of every stroke, every quarter pixel along it, having ink of
// the screen within a pixel (the plot's lift of its texts by a twentieth of their height taken out).
// The pictures of the punctuation tag and of the "AB12" tag at each zoom, the view above the pen's
// one-pixel lines, and the HP-GL of each font's job are kept for a look (NORVANE_SCREENSHOTS, else
// "screenshots").
TEST_F(ScreenFacesTryTest,
       TheScreenKeepsEveryPointOfThePensStrokesOfEveryFontFromTheOpeningZoomToTheLargest) {
    const FaceStrokes::Point library = LibraryShift();
    const QByteArray set = qgetenv("NORVANE_SCREENSHOTS");
    const QString folder =
        set.isEmpty() ? QDir::current().filePath("screenshots") : QString::fromLocal8Bit(set);
    QDir().mkpath(folder);
    for (const std::string& font : PlotterFontList) {
        SCOPED_TRACE(font);
        ASSERT_TRUE(Database::GetFontProperties(font));
        const std::vector<std::string> texts = MarkTexts(font);
        NewPlotterProject();
        ASSERT_EQ(CurrentBasePlateRecord().Segments.front().ElementName, "KT 10x5 tag");
        ASSERT_EQ(CurrentBasePlateRecord().Zoom, DefaultZoom);
        ChooseFirstTag();
        // The new project made its default font the current one.
        ASSERT_TRUE(Database::GetFontProperties(font));
        // The texts go into the tags' markings in the project as an import leaves them.
        std::vector<std::pair<size_t, size_t>> places;
        for (size_t l = 0; l < CurrentSegmentRecord().Labels.size() && places.size() < texts.size(); ++l)
            for (size_t e = 0;
                 e < CurrentSegmentRecord().Labels[l].Markings.size() && places.size() < texts.size(); ++e)
                places.emplace_back(l, e);
        ASSERT_EQ(places.size(), texts.size()) << "the plate holds too few tags";
        for (size_t t = 0; t < texts.size(); ++t) {
            MarkingRecord& marking =
                CurrentSegmentRecord().Labels[places[t].first].Markings[places[t].second];
            // The format a text typed into the tag takes, in the font.
            marking.Format = WorkingMarkingFormat;
            marking.Format.FontName = font;
            // The character set choosing the font gives, which the screen reads the codes in.
            if (FontProperties.CharSet >= 0)
                marking.Format.CharSet = FontProperties.CharSet;
            marking.Format.CellHeight = TagMarking::CellHeightOf(marking.Format.FontHeight);
            marking.Format.CharWidth =
                TagMarking::CharWidthOf(marking.Format.FontHeight, marking.Format.FontWidth);
            marking.Lines[0] = texts[t];
            marking.Filled = FlagTrue;
            ASSERT_EQ(marking.Format.Rotation, 0);
            // Centred, left- and right-aligned in turn, a twentieth of the marking from its edge.
            ASSERT_EQ(marking.Format.Alignment, 6);
            const int32_t width = marking.Right - marking.Left;
            switch (t % 3) {
            case 1:
                marking.Format.Alignment = 0;
                marking.Format.OriginX = width / 20;
                break;
            case 2:
                marking.Format.Alignment = 2;
                marking.Format.OriginX = width - width / 20;
                break;
            default:
                break;
            }
        }
        // Where the plot puts each marking's anchor: the program's mapping onto the device, the
        // library's own of its device type, less the lift.
        std::vector<MarkingRecord> markings;
        std::vector<OutputCoordinates::Point> anchors;
        for (const auto& [l, e] : places) {
            const LabelRecord& label = CurrentSegmentRecord().Labels[l];
            OutputCoordinates::LabelMapping mapping(OutputCoordinates::CurrentDeviceOffset());
            mapping.Enter(CurrentSegmentRecord(), label);
            const MarkingRecord& marking = label.Markings[e];
            markings.push_back(marking);
            const OutputCoordinates::Point device = mapping.Calibrated(
                marking.Left + marking.Format.OriginX, marking.Bottom - marking.Format.OriginY, e);
            const int32_t lift = 5 * marking.Format.FontHeight;
            anchors.push_back({device.X + library.x, device.Y + library.y + lift});
        }
        std::string printed;
        ASSERT_NO_FATAL_FAILURE(PrintJob(printed));
        const std::vector<FaceStrokes::Stroke> job = FaceStrokes::PenDownStrokes(printed, 0);
        ASSERT_FALSE(job.empty()) << testing::PrintToString(BoxTexts());
        QFile hpgl(folder + QString("/marks-%1.hpgl").arg(QString::fromStdString(font)));
        if (hpgl.open(QIODevice::WriteOnly))
            hpgl.write(QByteArray::fromStdString(printed));

        // Opening, twice and the largest zoom: the coarse steps 1, 2, 4, 7 and 11 times it.
        struct Zoom {
            const char* name;
            int steps; // coarse steps from the one before
            int reach; // pixels
        };
        for (const Zoom& zoom : {Zoom{"opening", 0, 1}, Zoom{"twice", 1, 1}, Zoom{"largest", 3, 1}}) {
            for (int s = 0; s < zoom.steps; ++s) {
                // Each step on the first tag, the plate scrolled back to its corner.
                CurrentBasePlateRecord().ViewX = 0;
                CurrentBasePlateRecord().ViewY = 0;
                Win32Api::RefreshView();
                Visu::ZoomStep(true, false, Win32Api::PixelX(markings[0].Left + 100),
                               Win32Api::PixelY(markings[0].Top + 100));
            }
            SCOPED_TRACE(testing::Message() << ViewZoom * 1000 << " pixels per millimetre");
            for (size_t m = 0; m < markings.size(); ++m) {
                SCOPED_TRACE(testing::Message() << "text " << m + 1);
                // The marking scrolled into sight, a few pixels from the view's corner.
                BasePlateRecord& plate = CurrentBasePlateRecord();
                Win32Api::RefreshView();
                const QImage& before = dynamic_cast<Gdi::ImageSurface&>(Visu::Host()->Surface()).Image();
                const QRect box(Win32Api::PixelX(markings[m].Left), Win32Api::PixelY(markings[m].Top),
                                Win32Api::PixelX(markings[m].Right) - Win32Api::PixelX(markings[m].Left),
                                Win32Api::PixelY(markings[m].Bottom) - Win32Api::PixelY(markings[m].Top));
                if (!before.rect().adjusted(2, 2, -2, -2).contains(box)) {
                    plate.ViewX =
                        std::min(0, plate.ViewX + static_cast<int32_t>(std::lround(
                                                      20 / ViewZoom - (markings[m].Left + ViewOffsetX))));
                    plate.ViewY =
                        std::min(0, plate.ViewY + static_cast<int32_t>(std::lround(
                                                      20 / ViewZoom - (markings[m].Top + ViewOffsetY))));
                    Win32Api::RefreshView();
                }
                const QImage view = dynamic_cast<Gdi::ImageSurface&>(Visu::Host()->Surface()).Image();
                const PenAndScreen text(view, markings[m], anchors[m], job);
                ASSERT_EQ(text.Characters(), texts[m].size());
                for (size_t c = 0; c < text.Characters(); ++c)
                    EXPECT_EQ(text.InkedStrokes(c, zoom.reach), text.Strokes(c))
                        << "character " << c + 1 << " (code " << int(static_cast<uint8_t>(texts[m][c]))
                        << ")";
                if (m == 0 || texts[m] == "AB12")
                    text.Picture().save(folder + QString("/marks-%1-%2-%3-zoom.png")
                                                     .arg(QString::fromStdString(font))
                                                     .arg(m == 0 ? "punctuation" : "AB12")
                                                     .arg(zoom.name));
            }
        }
    }
}

// Every plotter font draws every character of its code page: each code CharacterCodes names has
// strokes in the job the plotter receives and ink in the font's screen face, and a text font's
// symbol panel offers every one of them.
TEST_F(ScreenFacesTryTest, EveryPlotterFontDrawsEveryCharacterOfItsCodePage) {
    // The simulated A3 plotter (type 3, kind 1), not its engraver.
    ASSERT_TRUE(NVPlotCalls::SelectPlotter(3, 1, -1, CurrentPlotter, false));
    ASSERT_TRUE(NVPlotCalls::InitializePlotter(CurrentPlotter.Index));
    // Each code alone, 5 mm high, in a cell of its own of a grid of 16 columns on the bed.
    constexpr int32_t height = 50;
    constexpr int32_t pitch = 12000;
    constexpr int32_t left = 20000;
    constexpr int32_t top = 250000;
    const auto cellOf = [&](size_t i) {
        return FaceStrokes::Point{left + static_cast<int32_t>(i % 16) * pitch,
                                  top - static_cast<int32_t>(i / 16) * pitch};
    };
    for (const std::string& font : PlotterFontList) {
        SCOPED_TRACE(font);
        ASSERT_TRUE(Database::GetFontProperties(font));
        const std::vector<uint8_t> codes = CharacterCodes(font);
        ASSERT_GE(codes.size(), 100u);

        const size_t received = ReceivedHpgl().size();
        for (size_t i = 0; i < codes.size(); ++i) {
            const std::string byte(1, static_cast<char>(codes[i]));
            const char* text = byte.c_str();
            const char* name = font.c_str();
            const FaceStrokes::Point at = cellOf(i);
            const int32_t angle = 0;
            ASSERT_GE(NVPlotLibrary::Result16(NVPlotLibrary::Plotter_Text_ausgeben(
                          &text, &name, &height, &kNormalWidth, &at.x, &at.y, &angle)),
                      0)
                << int(codes[i]);
        }
        ASSERT_GE(NVPlotLibrary::Plot_Job_beenden(), 0);
        std::vector<bool> plotted(codes.size());
        for (const FaceStrokes::Stroke& stroke :
             FaceStrokes::PenDownStrokes(ReceivedHpgl().substr(received), 0))
            for (const FaceStrokes::Point& p : stroke)
                for (size_t i = 0; i < codes.size(); ++i) {
                    const FaceStrokes::Point at = cellOf(i);
                    if (p.x >= at.x - pitch / 4 && p.x < at.x + pitch * 3 / 4 && p.y >= at.y - pitch / 3 &&
                        p.y < at.y + pitch * 2 / 3)
                        plotted[i] = true;
                }

        const QRawFont face = QRawFont::fromFont(FaceAt(PlotterTtfFaceList.Item(font), kEmPixels));
        const std::vector<uint8_t> offered =
            FontProperties.SymbolFont ? std::vector<uint8_t>{}
                                      : MarkingEditorRules::CatalogueCodes(
                                            "CharCodes", {font, std::to_string(FontProperties.CodePage)});
        std::vector<int> unplotted, faceless, unoffered;
        for (size_t i = 0; i < codes.size(); ++i) {
            const std::string byte(1, static_cast<char>(codes[i]));
            if (!plotted[i])
                unplotted.push_back(codes[i]);
            for (const QString& character : ShownAs(byte, font)) {
                const QList<quint32> glyphs = face.glyphIndexesForString(character);
                if (!face.supportsCharacter(character.at(0)) || glyphs.isEmpty() ||
                    face.pathForGlyph(glyphs[0]).isEmpty())
                    faceless.push_back(codes[i]);
            }
            if (!FontProperties.SymbolFont &&
                std::find(offered.begin(), offered.end(), codes[i]) == offered.end())
                unoffered.push_back(codes[i]);
        }
        EXPECT_THAT(unplotted, IsEmpty()) << "no strokes in the plotted job";
        EXPECT_THAT(faceless, IsEmpty()) << "no ink in the screen face";
        EXPECT_THAT(unoffered, IsEmpty()) << "not offered by the symbol panel";
    }
    NVPlotCalls::ResetPlotter();
}

// The dark pixels of a picture (a glyph drawn dark on a light ground) in the box that holds them.
struct Ink {
    explicit Ink(const QImage& picture) : image(picture.convertToFormat(QImage::Format_RGB32)) {
        std::array<int, 256> counts{};
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ++counts[static_cast<size_t>(qGray(image.pixel(x, y)))];
        ground = static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (Darkness({x, y}) > kDarker)
                    box |= QRect(x, y, 1, 1);
    }
    int Darkness(QPoint p) const { return std::max(0, ground - qGray(image.pixel(p))); }
    // The mean ink of each cell of a kCells x kCells grid over the box, smoothed over the cells
    // around it, so that the weight of the strokes counts for little.
    std::vector<double> Grid() const {
        std::vector<double> sums(kCells * kCells);
        std::vector<int> counts(kCells * kCells);
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const size_t cell =
                    Cell(y - box.top(), box.height()) * kCells + Cell(x - box.left(), box.width());
                sums[cell] += Darkness({x, y});
                ++counts[cell];
            }
        std::vector<double> smooth(kCells * kCells);
        for (size_t r = 0; r < kCells; ++r)
            for (size_t c = 0; c < kCells; ++c)
                for (size_t rr = r == 0 ? 0 : r - 1; rr <= std::min(r + 1, kCells - 1); ++rr)
                    for (size_t cc = c == 0 ? 0 : c - 1; cc <= std::min(c + 1, kCells - 1); ++cc)
                        if (counts[rr * kCells + cc] > 0)
                            smooth[r * kCells + c] += sums[rr * kCells + cc] / counts[rr * kCells + cc];
        return smooth;
    }
    static size_t Cell(int offset, int length) {
        return static_cast<size_t>(offset) * kCells / static_cast<size_t>(length);
    }
    // How alike the two glyphs are, each seen in its box: the correlation of their grids, 1 for the
    // same shape.
    double Likeness(const Ink& other) const {
        const std::vector<double> a = Grid();
        const std::vector<double> b = other.Grid();
        const double ma = std::accumulate(a.begin(), a.end(), 0.0) / a.size();
        const double mb = std::accumulate(b.begin(), b.end(), 0.0) / b.size();
        double ab = 0, aa = 0, bb = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            ab += (a[i] - ma) * (b[i] - mb);
            aa += (a[i] - ma) * (a[i] - ma);
            bb += (b[i] - mb) * (b[i] - mb);
        }
        return aa == 0 || bb == 0 ? 0 : ab / std::sqrt(aa * bb);
    }

    static constexpr size_t kCells = 8;
    static constexpr int kDarker = 60;
    QImage image;
    int ground = 255;
    QRect box;
};

// The strokes (y up) drawn with a pen of a tenth of the height, fitted into a picture of the size
// given.
QImage StrokesPicture(const std::vector<FaceStrokes::Stroke>& strokes, QSize size) {
    QPainterPath path;
    for (const FaceStrokes::Stroke& stroke : strokes) {
        path.moveTo(stroke.front().x, -stroke.front().y);
        for (const FaceStrokes::Point& p : stroke)
            path.lineTo(p.x, -p.y);
    }
    const QRectF from = path.boundingRect();
    QImage picture(size + QSize(4, 4), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(
        QPen(Qt::black, std::max(1.0, size.height() / 10.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QTransform fit;
    fit.translate(2, 2);
    fit.scale((size.width() - 1) / std::max(1.0, from.width()),
              (size.height() - 1) / std::max(1.0, from.height()));
    fit.translate(-from.left(), -from.top());
    painter.drawPath(fit.map(path));
    return picture;
}

// Likenesses of a glyph shown to the same glyph drawn, and at most of another glyph.
constexpr double kAlike = 0.8;
constexpr double kUnlike = 0.7;

// The strokes drawn at four times the size of the ink's box, against the ink.
double LikenessToStrokes(const Ink& ink, const std::vector<FaceStrokes::Stroke>& strokes) {
    return ink.Likeness(Ink(StrokesPicture(strokes, ink.box.size() * 4)));
}

QImage LetterPicture(const QString& letter, const QFont& font) {
    QImage picture(QFontMetrics(font).boundingRect(letter).size() + QSize(8, 8), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(picture.rect(), Qt::AlignCenter, letter);
    return picture;
}

QWidget* MarkingEditor() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "frmMarking" && top->isVisible())
            return top;
    return nullptr;
}

frmLabelPreview* LabelPreviewWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* preview = dynamic_cast<frmLabelPreview*>(top); preview != nullptr && preview->isVisible())
            return preview;
    return nullptr;
}

// A text typed into the marking editor in each plotter font, the label preview beside it enlarged as
// far as it goes: every point of every stroke the plotter then draws for the text has ink of the
// preview within a pixel, as in the view. The pictures, the preview's marking above the pen's
// one-pixel lines, are kept for a look (NORVANE_SCREENSHOTS, else "screenshots").
TEST_F(ScreenFacesTryTest, TheLabelPreviewAtItsLargestScaleKeepsEveryPointOfThePensStrokes) {
    const FaceStrokes::Point library = LibraryShift();
    const QByteArray set = qgetenv("NORVANE_SCREENSHOTS");
    const QString folder =
        set.isEmpty() ? QDir::current().filePath("screenshots") : QString::fromLocal8Bit(set);
    QDir().mkpath(folder);
    const std::string text = "AB12Wgy";
    int checked = 0;
    for (const std::string& font : PlotterFontList) {
        SCOPED_TRACE(font);
        NewPlotterProject();
        ChooseFirstTag();
        window->findChild<QAction*>("mnuNewMarking")->trigger();
        QWidget* editor = MarkingEditor();
        ASSERT_NE(editor, nullptr);
        // The font chosen from the editor's list, which offers the fonts of the device.
        auto* fonts = editor->findChild<QComboBox*>("cmbFontName");
        const int chosen = fonts->findText(QString::fromStdString(font));
        if (chosen < 0) {
            QTest::mouseClick(editor->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
            ASSERT_EQ(MarkingEditor(), nullptr);
            continue;
        }
        ++checked;
        fonts->setCurrentIndex(chosen);
        emit fonts->activated(chosen);
        ASSERT_EQ(WorkingMarkingFormat.FontName, font);
        QApplication::setActiveWindow(editor);
        auto* line = editor->findChild<QLineEdit*>("txtSingle0");
        QTest::mouseClick(line, Qt::LeftButton);
        QTest::keyClicks(line, QString::fromStdString(text));
        frmLabelPreview* preview = LabelPreviewWindow();
        ASSERT_NE(preview, nullptr);
        auto* enlarge = preview->findChild<QAction*>("btnEnlarge");
        ASSERT_NE(enlarge, nullptr);
        for (int press = 0; press < 1000 && enlarge->isEnabled(); ++press)
            enlarge->trigger();
        ASSERT_FALSE(enlarge->isEnabled());
        const MarkingEditorRules::LabelPreviewRules& rules = preview->Rules();
        ASSERT_GE(rules.zoom, rules.zoomMax);
        const auto shown = std::find_if(rules.previewMarkings.begin(), rules.previewMarkings.end(),
                                        [](const MarkingRecord& m) { return m.Selected != FlagFalse; });
        ASSERT_NE(shown, rules.previewMarkings.end());
        ASSERT_EQ(shown->Lines[0], text);
        const MarkingRecord inPreview = *shown;
        const double zoom = rules.zoom;
        const PixelMapping mapping{zoom, rules.areaLeft / zoom, rules.areaTop / zoom};
        const QImage picture = preview->grab().toImage();

        QTest::mouseClick(editor->findChild<QPushButton*>("cmdApply"), Qt::LeftButton);
        ASSERT_EQ(MarkingEditor(), nullptr);
        const LabelRecord& label = CurrentSegmentRecord().Labels[0];
        const MarkingRecord& applied = label.Markings[0];
        ASSERT_EQ(applied.Lines[0], text);
        std::string printed;
        ASSERT_NO_FATAL_FAILURE(PrintJob(printed));
        const std::vector<FaceStrokes::Stroke> job = FaceStrokes::PenDownStrokes(printed, 0);
        ASSERT_FALSE(job.empty()) << testing::PrintToString(BoxTexts());
        OutputCoordinates::LabelMapping plate(OutputCoordinates::CurrentDeviceOffset());
        plate.Enter(CurrentSegmentRecord(), label);
        const OutputCoordinates::Point device = plate.Calibrated(applied.Left + applied.Format.OriginX,
                                                                 applied.Bottom - applied.Format.OriginY, 0);
        const OutputCoordinates::Point anchor{device.X + library.x,
                                              device.Y + library.y + 5 * applied.Format.FontHeight};

        // The preview's marking, in the format the tag took.
        MarkingRecord marking = inPreview;
        marking.Format = applied.Format;
        marking.Lines = applied.Lines;
        SCOPED_TRACE(testing::Message() << zoom * 1000 << " pixels per millimetre");
        const PenAndScreen pen(picture, marking, anchor, job, mapping);
        ASSERT_EQ(pen.Characters(), text.size());
        for (size_t c = 0; c < pen.Characters(); ++c) {
            EXPECT_GT(pen.Strokes(c), 0U) << "character " << c + 1;
            EXPECT_EQ(pen.InkedStrokes(c, 1), pen.Strokes(c)) << "character " << c + 1;
        }
        pen.Picture(1).save(folder + QString("/preview-%1-largest.png").arg(QString::fromStdString(font)));
    }
    EXPECT_GE(checked, 2) << "the editor offers too few plotter fonts";
}

TEST_F(ScreenFacesTryTest, SymbolButtonsShowTheSymbolsAsThePlotterDrawsThem) {
    NewPlotterProject();
    ChooseFirstTag();
    QAction* newMarking = window->findChild<QAction*>("mnuNewMarking");
    ASSERT_NE(newMarking, nullptr);
    newMarking->trigger();
    QWidget* editor = MarkingEditor();
    ASSERT_NE(editor, nullptr);
    auto* symbolsOnly = editor->findChild<QCheckBox*>("chkSymbolFontsOnly");
    ASSERT_NE(symbolsOnly, nullptr);
    QTest::mouseClick(symbolsOnly, Qt::LeftButton);
    ASSERT_TRUE(symbolsOnly->isChecked());
    EXPECT_EQ(editor->findChild<QComboBox*>("cmbFontName")->currentText(), "Plotter_Symbols");

    // The button of the code of "W", its pixels as they are shown, and the zoom box a first press opens.
    QPushButton* button = nullptr;
    for (QPushButton* b : editor->findChildren<QPushButton*>("cmdSymbol"))
        if (b->text() == "W")
            button = b;
    ASSERT_NE(button, nullptr);
    // The first line takes the symbol: the field clicked into last.
    QApplication::setActiveWindow(editor);
    auto* line = editor->findChild<QLineEdit*>("txtSingle0");
    QTest::mouseClick(line, Qt::LeftButton);
    ASSERT_TRUE(line->hasFocus());
    // Inside the button's frame.
    const Ink shown(button->grab().toImage().copy(button->rect().adjusted(3, 3, -3, -3)));
    ASSERT_FALSE(shown.box.isEmpty());
    const int pointSize = button->font().pointSize();
    QTest::mouseClick(button, Qt::LeftButton);
    auto* zoom = editor->findChild<QLineEdit*>("txtZoom");
    ASSERT_TRUE(zoom->isVisible());
    const Ink zoomed(zoom->grab().toImage().copy(zoom->rect().adjusted(3, 3, -3, -3)));
    const double zoomPointSize = zoom->font().pointSizeF();
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(line->text(), "W");
    QTest::mouseClick(editor->findChild<QPushButton*>("cmdApply"), Qt::LeftButton);
    ASSERT_EQ(MarkingEditor(), nullptr);
    ASSERT_EQ(CurrentSegmentRecord().Labels[0].Markings[0].Lines[0], "W");

    // The symbol as the plotter draws it, in the job of this print alone.
    std::string printed;
    ASSERT_NO_FATAL_FAILURE(PrintJob(printed));
    const std::vector<FaceStrokes::Stroke> plotted = FaceStrokes::PenDownStrokes(printed, 0);
    ASSERT_FALSE(plotted.empty()) << "boxes: " << testing::PrintToString(BoxTexts());

    // Alike, where the letter the code stands for in a text face is not.
    QFont bigLetterFont("DejaVu Sans");
    bigLetterFont.setPointSizeF(zoomPointSize);
    EXPECT_GE(LikenessToStrokes(shown, plotted), kAlike);
    EXPECT_GE(LikenessToStrokes(zoomed, plotted), kAlike);
    EXPECT_LT(LikenessToStrokes(Ink(LetterPicture("W", QFont("DejaVu Sans", pointSize))), plotted), kUnlike);
    EXPECT_LT(LikenessToStrokes(Ink(LetterPicture("W", bigLetterFont)), plotted), kUnlike);
}

} // namespace
