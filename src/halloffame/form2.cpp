// SPDX-License-Identifier: GPL-3.0-or-later
// Building and filling the hall-of-fame window.
#include "form2.h"

#include "buildconfig.h"
#include "widgets/accessibletable.h"
#include "widgets/boardscaler.h"
#include "widgets/controls.h"
#include "widgets/fonts.h"
#include "widgets/palette.h"
#include "widgets/presentation.h"
#include "widgets/units.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

namespace halloffame {

namespace {

// The entry just made, apart from the other places at a glance.
const QColor kEntryColor(176, 0, 0);

} // namespace

Form2::Form2(const Table& table, QWidget* parent, const std::optional<Place>& entry)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Form2"));
    setModal(true);
    widgets::useFixedPalette(this);
    setFixedSize(widgets::twipsToPixels(4680), widgets::twipsToPixels(4410));
    setFont(widgets::fontAt(QStringLiteral("Liberation Sans"), 8.25, false));

    // The places sit in a container at the window's origin so that a screen reader can be
    // told they form a table; their positions are unchanged.
    places_ = new QWidget(this);
    // Made a table before anything else touches it: Qt keeps the first accessible interface it
    // makes.
    widgets::makeTable(places_,
                       {QStringLiteral("Place"), QStringLiteral("Name"), QStringLiteral("Score")});
    places_->setObjectName(QStringLiteral("places"));
    places_->setGeometry(0, 0, width(), widgets::twipsToPixels(3360));
    places_->setAccessibleName(QStringLiteral("Hall of fame"));
    const QFont placeFont = widgets::fontAt(QStringLiteral("Times New Roman"), 9, true);
    for (int k = 0; k < kPlaces; ++k) {
        const int top = 180 + 300 * k;
        lblPos[k] = widgets::makeLabel(places_, widgets::controlName("lblPos", k),
                                       widgets::twips(353, top, 375, 255));
        lblName[k] = widgets::makeLabel(places_, widgets::controlName("lblName", k),
                                        widgets::twips(773, top, 2715, 255));
        lblScore[k] = widgets::makeLabel(places_, widgets::controlName("lblScore", k),
                                         widgets::twips(3773, top, 555, 255));
        lblScore[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        for (QLabel* label : {lblPos[k], lblName[k], lblScore[k]})
            label->setFont(placeFont);
    }

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(widgets::twips(1943, 3360, 795, 375));
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);

    Label1 =
        widgets::makeLabel(this, QStringLiteral("Label1"), widgets::twips(240, 3840, 4095, 375));
    widgets::Presentation::of(Label1, widgets::Presentation::Role::Footer);
    Label1->setText(QStringLiteral("For more free games visit ") +
                    QLatin1StringView(buildconfig::kHomePage));

    // Orca opens a dialog with its title and the labels in it: a label of no size there tells the
    // player who has just entered the table their place, straight after the title.
    entryPlace_ = widgets::makeLabel(this, QStringLiteral("entryPlace"), QRect());
    // At the zoom of the board it opens over, as far as the screen allows.
    if (const double zoom = widgets::zoomFittingScreen(widgets::zoomOf(parent), size()); zoom > 1) {
        auto* scaler = new widgets::BoardScaler(this, size());
        scaler->placeWithin(places_);
        setFixedSize((QSizeF(size()) * zoom).toSize());
    }
    Form_Load(table, entry);
}

void Form2::Form_Load(const Table& table, const std::optional<Place>& entry) {
    setWindowTitle(QGuiApplication::applicationName() + QStringLiteral(" - Hall of fame!"));
    widgets::centreOnScreen(this);
    for (int k = 0; k < kPlaces; ++k) {
        lblPos[k]->setText(QString::number(k + 1) + QStringLiteral("."));
        // What fits: a name is stored whole, however long.
        const Place& place = table[static_cast<std::size_t>(k)];
        widgets::setFittingText(lblName[k], place.name);
        widgets::setFittingText(lblScore[k], place.score);
        // The rest of a name cut at its column's edge.
        if (lblName[k]->text() != place.name)
            widgets::Presentation::of(lblName[k]).setToolTip(widgets::keptText(place.name));
    }
    Command1->setFocus();
    if (const int place = entry ? placeOf(table, *entry) : 0) {
        // Another place may bear the same name: the row says which one is new.
        const QString note = entryRowNote(*entry);
        for (QLabel* label : {lblPos[place - 1], lblName[place - 1], lblScore[place - 1]}) {
            widgets::Presentation& presentation = widgets::Presentation::of(label);
            const QString before = presentation.toolTip();
            presentation.setToolTip(before.isEmpty() ? note : before + u'\n' + note);
        }
        for (QLabel* label : {lblName[place - 1], lblScore[place - 1]})
            widgets::setTextColor(label, kEntryColor);
        entryPlace_->setText(enteredPlaceAnnouncement(place, *entry));
        widgets::setCurrentTableRow(places_, place - 1);
    }
}

void Form2::Command1_Click() {
    accept();
}

} // namespace halloffame
