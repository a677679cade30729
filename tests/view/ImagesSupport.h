#pragma once
// Shared set-up of the picture tests: a printer project with one segment of two tags, picture files
// written into a temporary folder, and the picture model's services installed behind the project
// model.

#include "tests/view/ViewTestSupport.h"

#include <QImage>

#include <filesystem>
#include <string>

class ImagesTest : public ViewTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A "Printer A4" (or the type given) project saved as <folder>/Job.mpr, one segment "E" holding
    // label "L" of two 20000 x 10000 tags, the first tag current and selected.
    ProjectRecord& UsePrinterProject(const std::string& deviceType = "Printer A4");
    MarkingRecord& Marking(size_t entry);
    // A picture file of the size given; the top-left pixel red, the rest blue.
    std::string WritePicture(const std::string& name, int width, int height, const char* format = "PNG");
    // The message keys shown so far, in order (the texts are "<key>|<insert>").
    std::vector<std::string> MessageKeys() const;

    std::filesystem::path folder;
};

// The services the program installs: the picture model's releasing and transferring.
void InstallPictureServices();
