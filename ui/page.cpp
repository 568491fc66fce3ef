// Building a questionnaire page from its layout table, and what its options and buttons do.
#include "ui/page.hpp"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

#include "core/answers.hpp"
#include "core/catalogue.hpp"
#include "ui/artwork.hpp"
#include "ui/buttons.hpp"
#include "ui/colours.hpp"
#include "ui/fonts.hpp"
#include "ui/objectnames.hpp"
#include "ui/pagelayouts.hpp"
#include "ui/style.hpp"
#include "ui/text.hpp"
#include "ui/textfit.hpp"

namespace velquira::ui {
namespace {

QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                 const QRect& rect) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(rect);
    return label;
}

void addStatement(QWidget* parent, const Placed& placed, std::string_view text, bool sizedToText) {
    QLabel* label = addLabel(parent, toQString(placed.name), toQString(text), arial(8.25),
                             toPixels(placed.rect));
    label->setWordWrap(true);
    placeText({label, toPixels(placed.rect), sizedToText});
}

// One Tab stop per row: Tab enters a row on its selected option, or on its first when none is.
// Workaround, seen with Qt 6.4.2 (its design, so no version check): Qt moves the stop to
// whichever option last had the focus; this puts it back when the focus leaves the row or the
// selection changes.
void settleTabStop(QButtonGroup* row) {
    QAbstractButton* entry =
        row->checkedButton() != nullptr ? row->checkedButton() : row->button(0);
    for (QAbstractButton* option : row->buttons()) {
        option->setFocusPolicy(option == entry ? Qt::StrongFocus
                                               : Qt::FocusPolicy(Qt::StrongFocus & ~Qt::TabFocus));
    }
}

// An option with no caption has nothing for the style to underline when it has the focus, and
// the style's own hint is faint on the blue page: a ring shows where the keyboard is.
class OptionButton : public QRadioButton {
  public:
    using QRadioButton::QRadioButton;

  protected:
    void paintEvent(QPaintEvent* event) override {
        QRadioButton::paintEvent(event);
        if (hasFocus()) {
            QPainter painter(this);
            paintFocusRing(painter, rect(), 1);
        }
    }
};

QAbstractButton* makeButton(QWidget* parent, const PageButtonLayout& layout) {
    QAbstractButton* button = nullptr;
    const QString caption = toQString(layout.caption);
    if (layout.picture == ButtonPicture::None) {
        button = new QPushButton(caption, parent);
    } else {
        button = new PictureButton(
            caption, layout.picture == ButtonPicture::Exit ? exitPicture() : resultPicture(),
            parent);
    }
    button->setObjectName(toQString(layout.button.name));
    pressOnEnter(button);
    // Buttons keep the toolkit's own look; only the page around them is blue.
    QPalette p = button->palette();
    p.setColor(QPalette::Window, QPalette().color(QPalette::Window));
    button->setPalette(p);
    // A caption or picture larger than the laid-out button makes it grow right and down.
    const QRect rect = toPixels(layout.button.rect);
    button->setGeometry(QRect(rect.topLeft(), rect.size().expandedTo(button->sizeHint())));
    return button;
}

// The frame of one item with its seven options, named and placed as laid out, the question
// carried by the frame's accessible name. The options form one exclusive group, by index.
QButtonGroup* addOptionRow(QWidget* page, const ItemRowLayout& row, const Item& it) {
    auto* frame = new QGroupBox(page);
    frame->setObjectName(toQString(row.frame.name));
    frame->setGeometry(toPixels(row.frame.rect));
    // A screen reader speaks the name of the row as the focus enters it, not its description: the
    // name carries the question.
    frame->setAccessibleName(QStringLiteral("Pregunta %1: de «%2» (1) a «%3» (7)")
                                 .arg(it.number)
                                 .arg(toQString(it.left), toQString(it.right)));

    auto* group = new QButtonGroup(frame);
    group->setObjectName(names::optionArray(it.number));
    group->setExclusive(true);
    for (int i = 0; i < positionCount; ++i) {
        auto* option = new OptionButton(frame);
        option->setObjectName(names::option(it.number, i));
        option->setGeometry(toPixels({row.firstOption.left + optionPitch * i, row.firstOption.top,
                                      row.firstOption.width, row.firstOption.height}));
        option->setAccessibleName(QStringLiteral("Pregunta %1, opción %2 de %3")
                                      .arg(it.number)
                                      .arg(i + 1)
                                      .arg(positionCount));
        group->addButton(option, i);
    }
    return group;
}

}  // namespace

QuestionnairePage::QuestionnairePage(const AnswerStore& answers, int page) : page_(page) {
    const PageLayout& layout = pageLayout(page);
    setWindowTitle(toQString(layout.title));
    setWindowIcon(programIcon());
    setFixedSize(toPixels(layout.clientWidth, layout.clientHeight));
    QPalette blue = palette();
    blue.setColor(QPalette::Window, pageBlue());
    // Labels and frame captions take their green from the page, not from a palette of their
    // own each: buttons draw their captions in ButtonText, which stays the toolkit's.
    blue.setColor(QPalette::WindowText, textGreen());
    setPalette(blue);
    setAutoFillBackground(true);

    if (const InstructionsLayout* instructions = layout.instructions) {
        auto* frame = new QGroupBox(toQString(instructions->caption), this);
        frame->setObjectName(toQString(instructions->frame.name));
        frame->setFont(arial(9, true));
        frame->setGeometry(toPixels(instructions->frame.rect));
        QLabel* text =
            addLabel(frame, toQString(instructions->label.name), toQString(instructions->text),
                     arial(9.75), toPixels(instructions->label.rect));
        text->setWordWrap(true);
        const FittedText instructionsText{text, text->geometry(), false};
        placeText(instructionsText);
        fitToRoom(instructionsText);
        // Nothing in the frame takes the focus: a screen reader reads the instructions as the
        // page's description when the page opens.
        setAccessibleDescription(text->text());
    }

    for (int i = 0; i < positionCount; ++i) {
        QLabel* heading = addLabel(
            this, names::heading(i), QString::number(i + 1), headingFont(),
            toPixels({layout.headingLefts[static_cast<std::size_t>(i)], layout.headingTop, 0, 0}));
        heading->adjustSize();
    }

    buildRows(answers);
    buildButtons();
    fitStatements();
    setUpFocus();
    new FocusRing(this);
}

void QuestionnairePage::buildRows(const AnswerStore& answers) {
    for (const ItemRowLayout& row : pageLayout(page_).rows) {
        const Item& it = item(row.item);
        QButtonGroup* group = addOptionRow(this, row, it);
        for (QAbstractButton* option : group->buttons()) {
            option->installEventFilter(this);
        }

        // A page made anew shows what the store holds; putting it on screen is not an answer.
        if (const Answer stored = answers.answer(it.number)) {
            if (QAbstractButton* option = group->button(*stored - 1)) {
                option->setChecked(true);
            }
        }
        settleTabStop(group);
        connect(group, &QButtonGroup::idToggled, this,
                [this, group, item = it.number](int index, bool checked) {
                    settleTabStop(group);
                    if (checked) {
                        emit answered(item, index);
                    }
                });
        rows_.append(group);

        addStatement(this, row.left, it.left, false);
        addStatement(this, row.right, it.right, row.rightSizedToText);
    }
}

// Only with every row and button in place is it known what lies below and beside each statement.
void QuestionnairePage::fitStatements() {
    for (const ItemRowLayout& row : pageLayout(page_).rows) {
        for (const auto& [placed, sizedToText] :
             {std::pair(row.left, false), std::pair(row.right, row.rightSizedToText)}) {
            if (auto* label =
                    findChild<QLabel*>(toQString(placed.name), Qt::FindDirectChildrenOnly)) {
                fitToRoom({label, toPixels(placed.rect), sizedToText});
            }
        }
    }
}

void QuestionnairePage::buildButtons() {
    for (const PageButtonLayout& layout : pageLayout(page_).buttons) {
        QAbstractButton* button = makeButton(this, layout);
        buttons_.append(button);
        switch (layout.action) {
            case PageAction::NextPage:
                connect(button, &QAbstractButton::clicked, this,
                        &QuestionnairePage::nextPageRequested);
                break;
            case PageAction::ShowResult:
                connect(button, &QAbstractButton::clicked, this,
                        &QuestionnairePage::resultRequested);
                break;
            case PageAction::Leave:
                connect(button, &QAbstractButton::clicked, this,
                        &QuestionnairePage::leaveRequested);
                break;
        }
    }
}

void QuestionnairePage::setUpFocus() {
    const PageLayout& layout = pageLayout(page_);
    std::vector<QWidget*> buttons(buttons_.begin(), buttons_.end());
    std::vector<QWidget*> options;
    for (QButtonGroup* row : std::as_const(rows_)) {
        for (int i = 0; i < positionCount; ++i) {
            options.push_back(row->button(i));
        }
    }
    const bool buttonsFirst = layout.tabOrder == TabOrder::ButtonsFirst;
    std::vector<QWidget*> order = buttonsFirst ? buttons : options;
    const std::vector<QWidget*>& rest = buttonsFirst ? options : buttons;
    order.insert(order.end(), rest.begin(), rest.end());
    for (std::size_t i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
    for (QWidget* w : order) {
        if ((w->focusPolicy() & Qt::TabFocus) != 0) {
            w->setFocus();
            break;
        }
    }
}

bool QuestionnairePage::eventFilter(QObject* watched, QEvent* event) {
    auto* option = qobject_cast<QAbstractButton*>(watched);
    QButtonGroup* row = option != nullptr ? option->group() : nullptr;
    if (row == nullptr) {
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusOut) {
        settleTabStop(row);
    } else if (event->type() == QEvent::KeyPress) {
        // The arrows select the neighbouring position, as option buttons do on Windows and in
        // the usual radio-group pattern, even when the row has no answer yet: left and up the
        // previous one, right and down the next; nothing past either end.
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = keyEvent->key();
        const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
        const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
        if ((back || forward) && (keyEvent->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            const int next = row->id(option) + (forward ? 1 : -1);
            if (QAbstractButton* neighbour = row->button(next)) {
                neighbour->setFocus(Qt::OtherFocusReason);
                neighbour->setChecked(true);
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
}  // namespace velquira::ui
