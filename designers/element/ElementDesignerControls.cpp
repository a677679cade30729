/*
 * Creates the widgets of the designer window, arranges them in layouts and keeps plain pointers to
 * them in the members; Qt parents own the widgets, so the pointers are good only while the window
 * lives. BuildControls makes the three tab pages first and then has one method fill each of them.
 * The page methods depend on their order: BuildTagPage creates the whole run of numbered parameter
 * boxes, and BuildStripPage takes the boxes from 8 up out of that shared vector and puts them into
 * its own frames. Pictures and their captions go into maps, where they can be looked up by picture
 * and by name.
 */
#include "designers/element/ElementDesignerControls.h"

#include "designers/element/ElementDesignerBoxes.h"
#include "designers/element/ElementDesignerState.h"
#include "forms/EnterMovesFocus.h"
#include "forms/NamedControl.h"
#include "forms/NumberBox.h"
#include "shellwidgets/FontsForms.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ElementDesigner {

namespace {

// Must stay equal to the length of the three section arrays in the header, which BuildStripPage
// indexes without a range check.
constexpr int SectionCount = 5;

// One string serves as both object name and text key; buttons whose key differs from their name
// call Forms::Keyed directly.
QPushButton* Button(QWidget* parent, const char* name) {
    return Forms::Keyed<QPushButton>(parent, name, name);
}

QRadioButton* Option(QWidget* parent, const char* name, const char* key) {
    return Forms::Keyed<QRadioButton>(parent, name, key);
}

QLabel* Caption(QWidget* parent, const char* name) {
    return Forms::Keyed<QLabel>(parent, name, name);
}

// For names put together at run time. The temporary from toUtf8 lives until the end of the full
// expression, so the pointer is valid during the call to Keyed, but it must not be kept after it.
QLabel* Caption(QWidget* parent, const QString& name, const char* key) {
    return Forms::Keyed<QLabel>(parent, name.toUtf8().constData(), key);
}

// A list view of one visible column headed by the text of the key and hidden sub-item columns.
QTreeWidget* ListView(QWidget* parent, const char* name, int columns) {
    auto* list = Forms::Named(new QTreeWidget(parent), name);
    list->setProperty(Fonts::kControlKindProperty, "ListView");
    list->setColumnCount(columns);
    list->setRootIsDecorated(false);
    // Editing in place starts with the platform's edit key or a click on an entry already
    // selected. Qt also asks for the editable flag on the item itself, so entries without it stay
    // fixed.
    list->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    return list;
}

} // namespace

// Call it once per object: BuildTagPage appends to txtParameter_, so after a second call indexes 0
// to 18 would still point to the first set of boxes.
void ElementDesignerControls::BuildControls(QDialog& window) {
    sstDesigner_ = new QTabWidget(&window);
    sstDesigner_->setObjectName("sstDesigner");
    // The order must match the Page enum, because the pages are fetched below by index:
    // ElementPage 0, TagGroupPage 1, StripPage 2.
    const char* pageKeys[] = {"tabPlotterElements", "tabPlotterTags", "tabStrips"};
    for (const char* key : pageKeys) {
        auto* page = new QWidget(sstDesigner_);
        Language::SetDesignCaption(*page, key);
        // The tab's text starts as the raw key, not as a translated caption.
        sstDesigner_->addTab(page, key);
    }
    // The tag page has to be built before the strip page, which reads txtParameter_[8] and up;
    // with the order reversed it would index an empty vector.
    BuildElementPage(window, sstDesigner_->widget(ElementPage));
    BuildTagPage(sstDesigner_->widget(TagGroupPage));
    BuildStripPage(sstDesigner_->widget(StripPage));

    // A Close of its own key: the designers' other buttons and the transfer panel take its letter.
    cmdClose_ = Forms::Keyed<QPushButton>(&window, "cmdClose", "cmdCloseDesigner");
    cmdBack_ = Button(&window, "cmdBack");
    auto* sbrMessages = new QStatusBar(&window);
    sbrMessages->setObjectName("sbrMessages");
    sbrMessages->setSizeGripEnabled(false);
    statusArrow_ = new QLabel(sbrMessages);
    statusArrow_->setObjectName("sbrMessagesPicture");
    statusText_ = new QLabel(sbrMessages);
    statusText_->setObjectName("sbrMessagesText");
    sbrMessages->addWidget(statusArrow_);
    // The stretch of 1 gives the text all the width left over, while the arrow label keeps its
    // natural size.
    sbrMessages->addWidget(statusText_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdBack_);
    buttons->addWidget(cmdClose_);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(sstDesigner_, 1);
    layout->addLayout(buttons);
    layout->addWidget(sbrMessages);
    window.resize(900, 620);
}

void ElementDesignerControls::BuildElementPage(QDialog& window, QWidget* page) {
    lstUserElements_ = ListView(page, "lstUserElements", 4);
    cmdNew_ = Button(page, "cmdNew");
    cmdDelete_ = Button(page, "cmdDelete");
    cmdImport_ = Button(page, "cmdImport");
    cmdExport_ = Button(page, "cmdExport");
    cmdTransfer_ = Button(page, "cmdTransfer");
    cmdEdit_ = Button(page, "cmdEdit");
    auto* listButtons = new QGridLayout;
    QPushButton* listCommands[] = {cmdNew_, cmdDelete_, cmdImport_, cmdExport_, cmdTransfer_, cmdEdit_};
    // Fills the grid three to a row: cmdTransfer_ has index 4, so it lands in row 4 / 3 = 1 and
    // column 4 % 3 = 1.
    for (int i = 0; i < 6; ++i)
        listButtons->addWidget(listCommands[i], i / 3, i % 3);

    fraBasePlate_ = Forms::Keyed<QGroupBox>(page, "fraBasePlate");
    optGetBasePlateType_ = Option(fraBasePlate_, "optGetBasePlateType", "optGetBasePlateType");
    optSelectBasePlateType_ = Option(fraBasePlate_, "optSelectBasePlateType", "optSelectBasePlateType");
    optSelectFullSize_ = Option(fraBasePlate_, "optSelectFullSize", "optSelectFullSize");
    // The group is exclusive by Qt's default, so checking one option clears the others. Its
    // buttons are added without ids, and Qt then numbers them from -2 downwards; compare button
    // pointers rather than using checkedId as an index.
    plateOptions_ = new QButtonGroup(&window);
    for (QRadioButton* option : {optGetBasePlateType_, optSelectBasePlateType_, optSelectFullSize_})
        plateOptions_->addButton(option);
    // The area has no layout of its own: BuildPictures places its children by pixel and fixes its
    // size, and the frame's layout then handles it as one block.
    auto* pictureArea = new QWidget(fraBasePlate_);
    pictureArea->setObjectName("fraPictures");
    BuildPictures(pictureArea);
    cmbSupportPlates_ = new QComboBox(fraBasePlate_);
    cmbSupportPlates_->setObjectName("cmbSupportPlates");
    lblSelectedSupportPlate_ = new QLabel(fraBasePlate_);
    lblSelectedSupportPlate_->setObjectName("lblSelectedSupportPlate");
    auto* plateLayout = new QVBoxLayout(fraBasePlate_);
    for (QRadioButton* option : {optGetBasePlateType_, optSelectBasePlateType_, optSelectFullSize_})
        plateLayout->addWidget(option);
    plateLayout->addWidget(pictureArea);
    plateLayout->addWidget(cmbSupportPlates_);
    plateLayout->addWidget(lblSelectedSupportPlate_);

    fraElement_ = Forms::Keyed<QGroupBox>(page, "fraElement");
    optSingleGroup_ = Option(fraElement_, "optSingleGroup", "optSingleGroupSign");
    optMultipleGroups_ = Option(fraElement_, "optMultipleGroups", "optMultipleGroupsSign");
    optStrips_ = Option(fraElement_, "optStrips", "optStrips");
    // A second group, separate from plateOptions_, so that the choice of kind and the choice of
    // plate do not clear each other.
    kindOptions_ = new QButtonGroup(&window);
    auto* kindLayout = new QVBoxLayout(fraElement_);
    for (QRadioButton* option : {optSingleGroup_, optMultipleGroups_, optStrips_}) {
        kindOptions_->addButton(option);
        kindLayout->addWidget(option);
    }

    fraEngravingMaterial_ = Forms::Keyed<QGroupBox>(page, "fraEngravingMaterial");
    cmbEngravingMaterial_ = new QComboBox(fraEngravingMaterial_);
    cmbEngravingMaterial_->setObjectName("cmbEngravingMaterial");
    txtThickness_ = new NumberBox(fraEngravingMaterial_);
    txtThickness_->setObjectName("txtThickness");
    auto* materialLayout = new QGridLayout(fraEngravingMaterial_);
    materialLayout->addWidget(Caption(fraEngravingMaterial_, "lblEngravingMaterial"), 0, 0);
    materialLayout->addWidget(cmbEngravingMaterial_, 0, 1);
    materialLayout->addWidget(Caption(fraEngravingMaterial_, "lblThickness"), 1, 0);
    materialLayout->addWidget(txtThickness_, 1, 1);
    // The unit labels share the text key lblMillimeter; the object name is what tells this one
    // from those of the other frames.
    materialLayout->addWidget(Forms::Keyed<QLabel>(fraEngravingMaterial_, "lblMM11", "lblMillimeter"), 1, 2);
    chkAllowEngraving_ = Forms::Keyed<QCheckBox>(page, "chkAllowEngraving", "chkAllowEngraving");

    fraTransferData_ = Forms::Keyed<QGroupBox>(page, "fraTransferData");
    cmbManufacturer_ = new QComboBox(fraTransferData_);
    cmbManufacturer_->setObjectName("cmbManufacturer");
    // The panel stands beside the window's buttons: its OK and Cancel have captions of their own, which
    // keep their keys apart, as in the sheet and endless designers.
    cmdOK_ = Forms::Keyed<QPushButton>(fraTransferData_, "cmdOK", "cmdOKTransfer");
    cmdCancel_ = Forms::Keyed<QPushButton>(fraTransferData_, "cmdCancel", "cmdCancelTransfer");
    auto* transferLayout = new QGridLayout(fraTransferData_);
    transferLayout->addWidget(Caption(fraTransferData_, "lblManufacturer"), 0, 0);
    transferLayout->addWidget(cmbManufacturer_, 0, 1, 1, 2);
    transferLayout->addWidget(cmdOK_, 1, 1);
    transferLayout->addWidget(cmdCancel_, 1, 2);
    // An explicit hide outlasts the showing of the window, so the panel appears only after its own
    // show or setVisible call. Until then the layout reserves no room for it.
    fraTransferData_->hide();

    auto* left = new QVBoxLayout;
    left->addWidget(lstUserElements_, 1);
    left->addLayout(listButtons);
    auto* right = new QVBoxLayout;
    right->addWidget(fraBasePlate_);
    right->addWidget(fraElement_);
    right->addWidget(fraEngravingMaterial_);
    right->addWidget(chkAllowEngraving_);
    right->addWidget(fraTransferData_);
    // Takes up the spare height, so the frames stay together at the top and do not spread when the
    // transfer panel is hidden or shown.
    right->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addLayout(right);
}

// Places pictures and captions at fixed pixel positions. Two sets of pictures use the same row,
// for example pic1Segment and picKp500 both at 0, 0, and nothing is hidden here, so which set is
// seen depends on the visibility set through pictures_ and pictureCaptions_.
void ElementDesignerControls::BuildPictures(QWidget* area) {
    struct Placed {
        const char* name;
        Picture picture;
        int x;
        int y;
    };
    // The segment pictures and, in the same row, the model pictures with their overlapping partners.
    const Placed placed[] = {
        {"pic1Segment", Picture::Segment1, 0, 0},
        {"pic2Segments", Picture::Segments2, 110, 0},
        {"pic4Segments9", Picture::Segments4x9, 170, 0},
        {"pic4Segments4", Picture::Segments4x4, 200, 0},
        {"pic4Segments3", Picture::Segments4x3, 230, 0},
        {"pic4Segments1", Picture::Segments4x1, 260, 0},
        {"picKp500", Picture::Kp500, 0, 0},
        {"picKe300", Picture::Ke300, 10, 8},
        {"picKp250", Picture::Kp250, 140, 0},
        {"picKe150", Picture::Ke150, 150, 8},
        {"picKp100", Picture::Kp100, 230, 0},
    };
    for (const Placed& entry : placed) {
        auto* box = new PictureBox(area, entry.name, entry.picture);
        box->move(entry.x, entry.y);
        pictures_[entry.picture] = box;
    }
    // Captions with the same x are alternatives for one column: lbl1Segment, lblFullKp and
    // lblFullKpKe all start at 0 and differ in width, 100, 112 and 130, to centre the text under
    // what is shown above.
    const struct {
        const char* name;
        int x;
        int width;
    } captions[] = {{"lbl1Segment", 0, 100}, {"lbl2Segments", 110, 50}, {"lbl4Segments", 170, 115},
                    {"lblFullKp", 0, 112},   {"lblHalfKp", 140, 56},    {"lblBasic", 230, 70},
                    {"lblFullKpKe", 0, 130}, {"lblHalfKpKe", 140, 80}};
    for (const auto& caption : captions) {
        QLabel* label = Caption(area, caption.name);
        // The captions start 10 pixels below PictureHeight, which leaves 2 pixels under a picture
        // of that height moved down by 8.
        label->setGeometry(caption.x, PictureHeight + 10, caption.width, 18);
        label->setAlignment(Qt::AlignHCenter);
        pictureCaptions_[caption.name] = label;
    }
    // Children placed by hand give the area no size hint, so without a fixed size the layout could
    // squeeze it to nothing. The height covers the captions, which end at PictureHeight + 28.
    area->setFixedSize(310, PictureHeight + 30);
}

void ElementDesignerControls::BuildTagPage(QWidget* page) {
    lstUserLabels_ = new QTreeWidget(page);
    lstUserLabels_->setObjectName("lstUserLabels");
    lstUserLabels_->setProperty("controlKind", "ListView");
    lstUserLabels_->setColumnCount(3);
    lstUserLabels_->setRootIsDecorated(false);
    cmdNewLabel_ = Forms::Keyed<QPushButton>(page, "cmdNewLabel", "cmdNewLabel");
    cmdCopyLabel_ = Forms::Keyed<QPushButton>(page, "cmdCopyLabel", "cmdCopyLabel");
    cmdDeleteLabel_ = Forms::Keyed<QPushButton>(page, "cmdDeleteLabel", "cmdDeleteLabel");

    fraLabelParameter_ = Forms::Keyed<QGroupBox>(page, "fraLabelParameter", "fraLabelParameter");
    auto* grid = new QGridLayout(fraLabelParameter_);
    // Creates the boxes of both the tag page and the strip page, so that a box's place in the
    // vector equals its number. Keep the numbering unbroken: both pages find their boxes by index
    // alone.
    for (int index = 0; index < ParameterBoxCount; ++index) {
        // Boxes 0 to 7 belong to this frame. Boxes 8 to 18 get this page as a parent for the time
        // being and move to the strip page's frames when the layouts there take them in.
        auto* box = new NumberBox(index < 8 ? fraLabelParameter_ : page);
        box->setObjectName(QString("txtParameter%1").arg(index));
        // Lets a handler shared by the boxes read the number back without parsing the object name.
        box->setProperty("controlIndex", index);
        box->setMaximumWidth(90);
        EnterMovesFocus::InstallOn(box);
        txtParameter_.push_back(box);
    }
    const char* rows[] = {"lblLabelDimension", "lblLabelsXY", "lblFirstLabelXY", "lblLabelDistance"};
    // Row r shows boxes 2r and 2r + 1 on either side of the slash, so row 2, lblFirstLabelXY,
    // shows boxes 4 and 5. Four rows use up exactly the eight boxes of this page.
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(Forms::Keyed<QLabel>(fraLabelParameter_, rows[row], rows[row]), row, 0);
        grid->addWidget(txtParameter_[static_cast<size_t>(2 * row)], row, 1);
        auto* slash = new QLabel("/", fraLabelParameter_);
        slash->setObjectName(QString("lblSlash%1").arg(row));
        grid->addWidget(slash, row, 2);
        grid->addWidget(txtParameter_[static_cast<size_t>(2 * row + 1)], row, 3);
        // Row 1, lblLabelsXY, is the one pair without a millimetre label.
        if (row != 1)
            grid->addWidget(Forms::Keyed<QLabel>(fraLabelParameter_, "lblMM", "lblMillimeter"), row, 4);
    }
    grid->addWidget(Forms::Keyed<QLabel>(fraLabelParameter_, "lblOrientation", "lblOrientation"), 4, 0);
    cmbOrientation_ = new QComboBox(fraLabelParameter_);
    cmbOrientation_->setObjectName("cmbOrientation");
    grid->addWidget(cmbOrientation_, 4, 1, 1, 3);
    grid->addWidget(Forms::Keyed<QLabel>(fraLabelParameter_, "lblTagOutline", "lblTagOutline"), 5, 0);
    txtTagOutline_ = new QLineEdit(fraLabelParameter_);
    txtTagOutline_->setObjectName("txtTagOutline");
    // The user cannot type here, but code can still set the text; the spin box beside it offers
    // the three positions 0, 1 and 2.
    txtTagOutline_->setReadOnly(true);
    grid->addWidget(txtTagOutline_, 5, 1, 1, 3);
    upDownOutline_ = new QSpinBox(fraLabelParameter_);
    upDownOutline_->setObjectName("upDownOutline");
    upDownOutline_->setRange(0, 2);
    grid->addWidget(upDownOutline_, 5, 4);

    // Apply and Measure exist on this page and on the strip page: the text keys are shared, the
    // object names are not.
    cmdApplyTags_ = Forms::Keyed<QPushButton>(page, "cmdApplyTags", "cmdApply");
    cmdMeasureTags_ = Forms::Keyed<QPushButton>(page, "cmdMeasureTags", "cmdMeasure");
    cmdDrillingsAndFrames_ =
        Forms::Keyed<QPushButton>(page, "cmdDrillingsAndFrames", "cmdDrillingsAndFrames");
    cmdLabelLayout_ = Forms::Keyed<QPushButton>(page, "cmdLabelLayout", "cmdLabelLayout");
    chkAutomatic_ = Forms::Keyed<QCheckBox>(page, "chkAutomatic", "chkAutomatic");

    // Kept as a member, like stripListColumn_, so that the column with the label list can still be
    // reached after building.
    tagListColumn_ = new QVBoxLayout;
    tagListColumn_->addWidget(lstUserLabels_, 1);
    for (QPushButton* button : {cmdNewLabel_, cmdCopyLabel_, cmdDeleteLabel_})
        tagListColumn_->addWidget(button);
    auto* commands = new QGridLayout;
    commands->addWidget(cmdApplyTags_, 0, 0);
    commands->addWidget(cmdMeasureTags_, 0, 1);
    commands->addWidget(cmdDrillingsAndFrames_, 1, 0);
    commands->addWidget(cmdLabelLayout_, 1, 1);
    auto* parameterColumn = new QVBoxLayout;
    parameterColumn->addWidget(fraLabelParameter_);
    parameterColumn->addWidget(chkAutomatic_);
    parameterColumn->addLayout(commands);
    parameterColumn->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(tagListColumn_);
    layout->addStretch(1);
    layout->addLayout(parameterColumn);
    layout->addStretch(1);
}

void ElementDesignerControls::BuildStripPage(QWidget* page) {
    // Takes a box by its number with no range check, so the callers below must stay within 8 to
    // 18.
    const auto box = [this](int index) { return txtParameter_[static_cast<size_t>(index)]; };
    fraStripParameter_ = Forms::Keyed<QGroupBox>(page, "fraStripParameter", "fraStripParameter");
    QWidget* frame = fraStripParameter_;
    auto* parameters = new QGridLayout(frame);
    // A captioned row of one box, or of two boxes with a slash between them; sizes carry "mm".
    const auto row = [&](int line, const char* key, int first, int second, bool millimetres) {
        parameters->addWidget(Caption(frame, key, key), line, 0);
        parameters->addWidget(box(first), line, 1);
        if (second >= 0) {
            auto* slash = new QLabel("/", frame);
            slash->setObjectName(QString("lblSlash%1").arg(line == 1 ? 4 : 5));
            parameters->addWidget(slash, line, 2);
            parameters->addWidget(box(second), line, 3);
        }
        if (millimetres)
            parameters->addWidget(Caption(frame, QString("lblStripMM%1").arg(line), "lblMillimeter"), line,
                                  4);
    };
    cmbDirection_ = new QComboBox(frame);
    cmbDirection_->setObjectName("cmbDirection");
    parameters->addWidget(Caption(frame, "lblStripDirection", "lblStripDirection"), 0, 0);
    parameters->addWidget(cmbDirection_, 0, 1, 1, 3);
    // These four rows place boxes 8 to 13; the section rows below take the rest from
    // FirstSectionBox on.
    row(1, "lblStripDimension", 8, 9, true);
    row(2, "lblNoOfStrips", 10, -1, false);
    row(3, "lblFirstStripXY", 11, 12, true);
    row(4, "lblStripDistance", 13, -1, true);

    fraStripLayout_ = Forms::Keyed<QGroupBox>(page, "fraStripLayout", "fraStripLayout");
    auto* sections = new QGridLayout(fraStripLayout_);
    lblPartition_ = Caption(fraStripLayout_, "lblPartition", "lblPartition");
    sections->addWidget(lblPartition_, 0, 0, 1, 4);
    // The names count from different starts: for i = 2 the row holds lblSection3, lblMM8, box
    // FirstSectionBox + 2 and cmdPartition2. It stands in grid row 3, since lblPartition_ fills
    // row 0.
    for (int i = 0; i < SectionCount; ++i) {
        // Held in a local variable because constData points into it and is passed on in the call
        // below.
        const QByteArray key = QString("lblSection%1").arg(i + 1).toUtf8();
        lblSection_[static_cast<size_t>(i)] =
            Caption(fraStripLayout_, QString::fromUtf8(key), key.constData());
        lblSectionMM_[static_cast<size_t>(i)] =
            Caption(fraStripLayout_, QString("lblMM%1").arg(6 + i), "lblMillimeter");
        auto* partition = Forms::Keyed<QPushButton>(fraStripLayout_, "cmdPartition", "cmdPartition");
        // The five buttons are made with one name and one key, so each is renamed here with its
        // index to be told apart.
        partition->setObjectName(QString("cmdPartition%1").arg(i));
        cmdPartition_[static_cast<size_t>(i)] = partition;
        sections->addWidget(lblSection_[static_cast<size_t>(i)], i + 1, 0);
        sections->addWidget(box(FirstSectionBox + i), i + 1, 1);
        sections->addWidget(lblSectionMM_[static_cast<size_t>(i)], i + 1, 2);
        sections->addWidget(partition, i + 1, 3);
    }

    cmdApplyStrips_ = Forms::Keyed<QPushButton>(page, "cmdApplyStrips", "cmdApply");
    cmdMeasureStrips_ = Forms::Keyed<QPushButton>(page, "cmdMeasureStrips", "cmdMeasure");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdApplyStrips_);
    buttons->addWidget(cmdMeasureStrips_);
    buttons->addStretch(1);
    // Stays empty here and keeps the leftmost place on the page. A widget added to it later
    // becomes a child of this page, whichever page it stood on before.
    stripListColumn_ = new QVBoxLayout;
    auto* frames = new QHBoxLayout;
    frames->addLayout(stripListColumn_);
    frames->addWidget(fraStripParameter_);
    frames->addWidget(fraStripLayout_);
    frames->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(frames);
    layout->addLayout(buttons);
    layout->addStretch(1);
}

} // namespace ElementDesigner
