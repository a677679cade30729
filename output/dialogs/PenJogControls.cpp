/*
 * Builds the arrow buttons, the step choice and the pen buttons for the dialogs that jog the pen,
 * and reports the operator's actions through the callbacks passed in. MakeStepFrame and
 * MakePenFrame keep their widgets in members that ShowStepCaptions and EnablePen use without a
 * null test, so the frames must be made first.
 */
#include "output/dialogs/PenJogControls.h"

#include "forms/NamedControl.h"
#include "output/device/SpecialFeaturesRules.h"
#include "shell/LanguageRules.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <iterator>
#include <utility>

namespace {

QBoxLayout* Row(Qt::Orientation orientation, QWidget* frame) {
    // A layout constructed with a widget installs itself on it, and the frame then owns it.
    return new QBoxLayout(orientation == Qt::Vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight,
                          frame);
}

} // namespace

QPushButton* PenJogControls::MakeJogButton(QWidget* parent, const char* name, Arrow arrow, ArrowFace face,
                                           std::function<void()> clicked) {
    // Both tables are indexed by the value of Arrow and must follow its order.
    static constexpr QStyle::StandardPixmap Pictures[] = {QStyle::SP_ArrowLeft, QStyle::SP_ArrowRight,
                                                          QStyle::SP_ArrowUp, QStyle::SP_ArrowDown};
    static constexpr const char* Signs[] = {"\u2190", "\u2192", "\u2191", "\u2193"};
    const auto index = static_cast<std::size_t>(arrow);
    auto* button =
        Forms::Named(face == ArrowFace::Picture
                         ? new QPushButton(parent->style()->standardIcon(Pictures[index]), QString(), parent)
                         : new QPushButton(Signs[index], parent),
                     name);
    // An arrow has no text to translate: the empty key leaves it as it is.
    button->setProperty(Language::kDesignCaptionProperty, QString());
    // With the button as context, the connection ends when the button is destroyed. The callback
    // must not be empty, since calling an empty std::function throws.
    QObject::connect(button, &QPushButton::clicked, button, [clicked = std::move(clicked)] { clicked(); });
    return button;
}

QGroupBox* PenJogControls::MakeStepFrame(QWidget* parent, Qt::Orientation orientation,
                                         std::function<void(int step)> chosen) {
    auto* frame = Forms::Keyed<QGroupBox>(parent, "fraStep", "fraStep");
    QBoxLayout* row = Row(orientation, frame);
    static constexpr const char* Names[] = {"optStep1", "optStep2", "optStep3", "optStep4"};
    for (int i = 0; i < 4; ++i) {
        steps_[i] = Forms::Keyed<QRadioButton>(frame, Names[i], Names[i]);
        row->addWidget(steps_[i]);
        // A change of step toggles two radio buttons, the old one off and the new one on; the test
        // lets only the new one report. Each lambda holds its own copy of the callback.
        QObject::connect(steps_[i], &QRadioButton::toggled, steps_[i], [chosen, i](bool on) {
            if (on)
                chosen(i);
        });
    }
    return frame;
}

QGroupBox* PenJogControls::MakePenFrame(QWidget* parent, Qt::Orientation orientation, PenOrder order,
                                        std::function<void(bool down)> clicked) {
    fraPen_ = Forms::Keyed<QGroupBox>(parent, "fraPen", "fraPen");
    QBoxLayout* row = Row(orientation, fraPen_);
    // The pen buttons say what they do beside their arrows. They are made in the order they stand, so
    // that Tab passes them in that order.
    const bool downFirst = order == PenOrder::DownThenUp;
    // DownThenUp runs the loop with true and then false; the other order runs it with false first.
    for (const bool down : {downFirst, !downFirst}) {
        const char* name = down ? "cmdPenDown" : "cmdPenUp";
        auto* button = Forms::Keyed<QPushButton>(fraPen_, name, name);
        (down ? cmdPenDown_ : cmdPenUp_) = button;
        row->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, button, [clicked, down] { clicked(down); });
    }
    return fraPen_;
}

// The present text of each button serves as the pattern, for example "* mm" becoming "0.1 &mm" for
// index 2. Call this once after each setting of the texts: a second run would find no star and
// insert another "&".
void PenJogControls::ShowStepCaptions() {
    for (std::size_t i = 0; i < std::size(steps_); ++i)
        steps_[i]->setText(
            QString::fromStdString(SpecialFeatures::StepCaption(steps_[i]->text().toStdString(), i)));
}

void PenJogControls::EnablePen(bool enabled) {
    // Qt keeps children disabled while their frame is. Setting the buttons as well makes their own
    // state follow, so one disabled separately is enabled again with the frame.
    fraPen_->setEnabled(enabled);
    cmdPenUp_->setEnabled(enabled);
    cmdPenDown_->setEnabled(enabled);
}
