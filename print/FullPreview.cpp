#include "print/FullPreview.h"

#include <QHBoxLayout>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

FullPreview::FullPreview(QPrinter &printer, std::function<void(QPrinter &)> paint, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Afdrukvoorbeeld"));
    setWindowTitle(QStringLiteral(" Afdrukvoorbeeld"));
    setModal(true);
    resize(640, 820);

    m_pages = new QPrintPreviewWidget(&printer, this);
    m_pages->setObjectName(QStringLiteral("Pagina"));
    connect(m_pages, &QPrintPreviewWidget::paintRequested, this, [paint](QPrinter *target) { paint(*target); });

    const auto button = [this](const char *name, const QString &caption) {
        auto *push = new QPushButton(caption, this);
        push->setObjectName(QString::fromLatin1(name));
        push->setAutoDefault(false);
        return push;
    };
    QPushButton *fit = button("Passend", QStringLiteral("Hele pagina"));
    QPushButton *zoomIn = button("Inzoomen", QStringLiteral("Inzoomen"));
    QPushButton *zoomOut = button("Uitzoomen", QStringLiteral("Uitzoomen"));
    QPushButton *print = button("Afdrukken", QStringLiteral("Afdrukken"));
    QPushButton *close = button("Sluiten", QStringLiteral("Sluiten"));
    connect(fit, &QPushButton::clicked, m_pages, &QPrintPreviewWidget::fitInView);
    connect(zoomIn, &QPushButton::clicked, m_pages, [this] { m_pages->zoomIn(); });
    connect(zoomOut, &QPushButton::clicked, m_pages, [this] { m_pages->zoomOut(); });
    connect(print, &QPushButton::clicked, this, [this] {
        m_printAsked = true;
        accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *push : {fit, zoomIn, zoomOut})
        buttons->addWidget(push);
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_pages, 1);
    m_pages->fitInView();
}
