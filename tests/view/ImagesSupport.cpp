/*
 * Gives each picture test a fresh temporary folder, known message texts, a newly initialised undo
 * state and services that pass picture calls from the project model on to Images. SetUp has to run
 * first, since WritePicture and UsePrinterProject build their paths from the folder it creates.
 * TearDown removes the pictures, the services and the message texts, then deletes the folder with
 * its contents.
 */
#include "tests/view/ImagesSupport.h"

#include "model/ClipboardRecords.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "view/ImagesHolders.h"
#include "view/ImagesPictures.h"

#include <cstdlib>
#include <unistd.h>

namespace {

class PictureServices : public ModelNeighbours::Services {
public:
    void ReleasePicture(MarkingRecord& marking) override { Images::ReleasePicture(marking); }
    void TransferPicture(const MarkingRecord& source, MarkingRecord& target) override {
        Images::TransferPicture(source, target);
    }
    void LoadPictures() override { Images::LoadPictures(); }
    void RemovePictures() override { Images::RemovePictures(); }
};

} // namespace

void InstallPictureServices() {
    ModelNeighbours::Install(std::make_shared<PictureServices>());
}

void ImagesTest::SetUp() {
    ViewTest::SetUp();
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable array
    // and not a string literal.
    char pattern[] = "/tmp/nv-images-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder = pattern;
    for (const char* key : {"msg022", "msg113", "msg131", "msg132", "msg133", "msg136"})
        MessageTexts.Add(key, std::string(key) + "|*");
    Images::RemovePictures();
    UndoRedo::InitUndo();
    InstallPictureServices();
}

void ImagesTest::TearDown() {
    Images::RemovePictures();
    ModelNeighbours::Install(nullptr);
    MessageTexts.Clear();
    std::filesystem::remove_all(folder);
    ViewTest::TearDown();
}

ProjectRecord& ImagesTest::UsePrinterProject(const std::string& deviceType) {
    UseProject(deviceType);
    ProjectRecord& project = CurrentProjectRecord();
    project.FileName = (folder / "Job.mpr").string();
    SegmentRecord& segment = AddSegment("E", 0, 0, 60000, 30000);
    segment.Labels.push_back(MakeLabel("L", 2, 5000, 5000, 20000, 10000));
    segment.Selected = FlagTrue;
    // The indexes count from zero and are set by hand, so they, the Selected flags, the count and
    // the name must keep agreeing on the one selected tag.
    CurrentSegment = 0;
    CurrentLabel = 0;
    CurrentMarking = 0;
    CurrentTag = 0;
    Marking(0).Selected = FlagTrue;
    SelectedTagCount = 1;
    SelectedLabelName = "L";
    return project;
}

MarkingRecord& ImagesTest::Marking(size_t entry) {
    return CurrentProjectRecord().BasePlates.at(0).Segments.at(0).Labels.at(0).Markings.at(entry);
}

std::string ImagesTest::WritePicture(const std::string& name, int width, int height, const char* format) {
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::blue);
    image.setPixelColor(0, 0, Qt::red);
    const std::string path = (folder / name).string();
    EXPECT_TRUE(image.save(QString::fromStdString(path), format));
    return path;
}

std::vector<std::string> ImagesTest::MessageKeys() const {
    std::vector<std::string> keys;
    // The key is what stands before the first bar: "msg022|Job" gives "msg022", and a text with no
    // bar is kept whole.
    for (const auto& request : dialogs->messageBox->Asked())
        keys.push_back(request.text.substr(0, request.text.find('|')));
    return keys;
}
