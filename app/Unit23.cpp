/*
 * Runs the login screen. It takes a login and password, builds a connection string for the target
 * given on the command line, and reopens the shared connection as that user. It then looks up the
 * user's ids into the timesheet screen Form45 and sets which menu items and timesheet controls
 * this login may use. After that it hides itself and shows the menu window modally, and it ends
 * the run when that window closes. On activation it runs the menu window's version check and shows
 * the build and target. Its FormClose, its cancel button and its single-shot timer all end the run
 * through session::terminate.
 */
#include "Unit23.h"

#include "Unit1.h"
#include "Unit45.h"
#include "Unit6.h"
#include "zui_parts.h"
#include "session.h"
#include "zorna_config.h"
#include "zui_msg.h"
#include "zui_style.h"
#include "zui.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QRadioButton>
#include <QHBoxLayout>

// Created by TForm1::FormCreate; deleted in destroyAllForms just before Form1.
TForm23* Form23 = nullptr;

TForm23::TForm23(QWidget* parent) : zui::TForm(parent) {
    setObjectName(QStringLiteral("Form23"));
    setWindowTitle(QStringLiteral("Авторизация"));

    Label3 = new QLabel(this);
    Label1 = new QLabel(QStringLiteral("Логин"), this);
    Edit1 = new QLineEdit(this);
    Label2 = new QLabel(QStringLiteral("Пароль"), this);
    // Only the demo build offers the service code; a plant's box starts empty.
    Edit2 = new QLineEdit(ZORNA_DEMO_BUILD ? QString::fromLatin1(ServiceCode) : QString(), this);
    // May be empty in some builds; Button1Click refuses the service code when it is.
    systemPassword = QStringLiteral(ZORNA_MAVORET);
    Edit2->setEchoMode(QLineEdit::Password);
    Label4 = new QLabel(QStringLiteral("Стиль"), this);
    ComboBox1 = new QComboBox(this);
    // ClickFocus keeps the style box out of the Tab order between the fields and the buttons.
    ComboBox1->setFocusPolicy(Qt::ClickFocus);
    Button1 = new QPushButton(QStringLiteral("Вход"), this);
    Button2 = new QPushButton(QStringLiteral("Отмена"), this);
    Timer1 = new QTimer(this);
    // A single-shot timer of 5.5 s, started only by VersionCheck when the database has seen a
    // newer build.
    Timer1->setInterval(5500);
    Timer1->setSingleShot(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label3, 0, 0, 1, 2);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(Edit1, 1, 1);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(Edit2, 2, 1);
    grid->addWidget(Label4, 3, 0);
    grid->addWidget(ComboBox1, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    grid->addLayout(buttons, 4, 0, 1, 2);
    Edit1->setMinimumWidth(220);

    // Enter in either field presses Вход.
    setDefaultButton(Button1);
    zparts::closesScreen(this, Button2);
    zui::on(Button1, &QPushButton::clicked, this, &TForm23::Button1Click);
    zui::on(Timer1, &QTimer::timeout, this, &TForm23::Timer1Timer);
    setupScreen(zui::Placement::CentredOnDesktop);
}

void TForm23::FormCreate() {
    QStringList names = zui::styleNames();
    names.sort(Qt::CaseInsensitive);
    ComboBox1->addItems(names);
    // Connected to textActivated, which fires only on a user's choice. Setting the index in
    // FormActivate therefore neither applies nor saves a style.
    zui::on(ComboBox1, &QComboBox::textActivated, this, &TForm23::ComboBox1Change);
}

void TForm23::FormActivate() {
    // The check may end this client; the caption and the rest still follow.
    zui::guard([] { Form1->VersionCheck(); });
    setWindowTitle(QStringLiteral("Авторизация (build: %1.%2)").arg(Form1->build_date).arg(Form1->build_time));
    const QStringList args = session::arguments();
    // The server and the database are the first two arguments; the label stays unchanged unless
    // both are present and non-empty.
    if (args.size() >= 2 && !args[0].isEmpty() && !args[1].isEmpty())
        Label3->setText(QStringLiteral("Сервер: ") + args[0] + QStringLiteral(", БД: ") + args[1]);
    // MatchFixedString compares case-insensitively, so the current style name matches however it
    // is capitalised; when nothing matches, the selection is left alone.
    const int at = ComboBox1->findText(zui::currentStyleName(), Qt::MatchFixedString);
    if (at >= 0) ComboBox1->setCurrentIndex(at);
}

void TForm23::FormClose() { session::terminate(); }

void TForm23::ComboBox1Change() {
    const QString name = ComboBox1->currentText();
    // The style name is saved only when applyStyle reports success.
    if (zui::applyStyle(name)) session::saveStyleName(name);
}

void TForm23::Timer1Timer() { session::terminate(); }

// Also stores the server, database and data source that targetText reads, so it must run before
// any failure message is built.
QString TForm23::targetConnectionString(const QString& login, const QString& password) {
    const QStringList args = session::arguments();
    const TDataModule6::Target t = TDataModule6::target(args);
    server_ = t.server;
    database_ = t.database;
    dataSource_ = t.dataSource;
    if (t.direct())
        Form1->setWindowTitle(QStringLiteral("ZORNA.ERP (сервер: ") + server_ + QStringLiteral(", БД: ") + database_ + QStringLiteral(")"));
    else
        Form1->setWindowTitle(QStringLiteral("ZORNA.ERP (Data Source: ") + dataSource_ + QStringLiteral(")"));
    return TDataModule6::connectionString(args, login, password);
}

// Server and database win when both are known; otherwise the data source names the target.
QString TForm23::targetText() const {
    if (!server_.isEmpty() && !database_.isEmpty())
        return QStringLiteral("сервер: ") + server_ + QStringLiteral(", БД: ") + database_;
    return QStringLiteral("Data Source: ") + dataSource_;
}

void TForm23::Button1Click() {
    // The shift is reset to 1 on every login attempt.
    Form45->current_shift = 1;
    Form45->user_login = Edit1->text().trimmed();
    Form45->user_password = Edit2->text().trimmed();
    // The service code is compared after trimming, the same as the password stored above.
    const bool serviceCode = Edit2->text().trimmed() == QLatin1String(ServiceCode);
    // The service code logs in as the system account, using the build's system password in place
    // of the typed one.
    if (serviceCode) {
        Form45->user_login = QStringLiteral("sys");
        Form45->user_password = systemPassword;
    }

    zdb::Connection* db = DataModule6->ADO_DB;
    const QString cs = targetConnectionString(Form45->user_login, Form45->user_password);
    const auto failed = [this] {
        zui::msg::error(QStringLiteral("Подключение к БД отсутсвует (") + targetText() + QStringLiteral(")"));
        session::terminate();
    };
    // A build without the system account's password has no use for the code.
    if (serviceCode && systemPassword.isEmpty()) {
        failed();
        return;
    }

    try {
        // The connection is closed before its string changes; open then applies the new login's
        // credentials.
        db->close();
        db->setConnectionString(cs);
        db->open();
    } catch (const zdb::DbError&) {
        failed();
        return;
    }

    // The lookup runs as the user: before the login the client may read nothing but the build stamp.
    try {
        zdb::Query* user = DataModule6->user;
        user->close();
        user->setParam(QStringLiteral("s_name"), Form45->user_login);
        user->open();
        Form45->user_id = int(user->fieldByName(QStringLiteral("id")).asInteger());
        Form45->person_id = int(user->fieldByName(QStringLiteral("id_person")).asInteger());
        user->close();
        // Rights are applied before the menu window is shown, while the connection is already open
        // as this login.
        applyRights(Form45->user_login);
        zui::setUserName(Form45->user_login);  // printed on every page
    } catch (const zdb::DbError& e) {
        db->close();
        zui::msg::error(e.text());
        session::terminate();
        return;
    }
    // Each of the four shift datasets, numbered 1 to 4, gets its OK parameter before the menu
    // opens.
    for (int shift = 1; shift <= 4; ++shift) DataModule6->smena(shift)->setParam(QStringLiteral("OK"), QStringLiteral("ta"));

    hide();
    // showModal blocks here until the menu window closes.
    Form1->showModal();
    // The login is hidden while the menu is open, so its closing would go unseen:
    // the end of the menu window ends the run explicitly.
    close();
    session::terminate();
}

// The query lists those of the three group roles that current_user belongs to. A superuser counts
// as a member of zorna_admin only. For example, a superuser yields {zorna_admin}, so admin is
// true, and it is restricted only through the fixed names below.
void TForm23::applyRights(const QString& login) {
    // The database enforces the rights through group roles; the client shows
    // what a login may use, by its name as ever or by membership in the group.
    zdb::Query groups(DataModule6->ADO_DB);
    groups.setSql(QStringLiteral(
        "select r.rolname from pg_roles r, pg_roles me where me.rolname = current_user "
        "and r.rolname in ('zorna_restricted', 'zorna_economist', 'zorna_admin') "
        "and case when me.rolsuper then r.rolname = 'zorna_admin' else pg_has_role(me.oid, r.oid, 'MEMBER') end"));
    groups.open();
    QStringList member;
    for (groups.first(); !groups.eof(); groups.next()) member << groups.fieldByName(QStringLiteral("rolname")).asString();

    // Three fixed logins count as restricted whatever their groups. The login econom counts as an
    // economist in the same way.
    const bool restricted = login == QLatin1String("lurevna") || login == QLatin1String("sodira") || login == QLatin1String("ravenko") ||
                            member.contains(QLatin1String("zorna_restricted"));
    const bool economist = login == QLatin1String("econom") || member.contains(QLatin1String("zorna_economist"));
    const bool admin = member.contains(QLatin1String("zorna_admin"));
    // The item is both hidden and disabled, so a keyboard shortcut cannot reach it either.
    Form1->ClearDatabaseItem->setVisible(admin);
    Form1->ClearDatabaseItem->setEnabled(admin);
    Form1->MenuCatalogues->menuAction()->setEnabled(!restricted);
    Form45->Button1->setEnabled(!restricted);
    Form45->Button2->setEnabled(!restricted);
    // The economist branch runs after the restricted one and disables the catalogues even for a
    // login that is not restricted. It also disables ten timesheet controls.
    if (economist) {
        Form1->MenuCatalogues->menuAction()->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{Form45->Button1, Form45->Button2, Form45->Button8, Form45->RadioButton1,
                                                         Form45->RadioButton2, Form45->RadioButton3, Form45->RadioButton4,
                                                         Form45->CBox1, Form45->DateT, Form45->DBGrid2})
            w->setEnabled(false);
    }
}
