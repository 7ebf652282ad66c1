/*
 * Gives viewer tests a running application and, on request, a text view whose pixels they can
 * judge. `DisplayFixture` builds the application first, then the data directory, then the display,
 * as members are built in the order they are declared. `TextViewFixture` adds a window on the
 * screen; `show` parses markup into a document for the view, with pictures served by `Pictures`
 * through `images`. Anchors reported to `activateAnchor` are collected in `activated` for the test
 * to inspect.
 */
#pragma once

#include <gmock/gmock.h>

#include <QBuffer>
#include <QGridLayout>
#include <QTest>

#include "objects/access/objectserver.h"
#include "support/booktext.h"
#include "support/configuration.h"
#include "support/guitest.h"
#include "view/document/utfdocument.h"
#include "view/images/imageserver.h"
#include "view/images/imgloadercallbacks.h"
#include "viewer/displaysetup.h"
#include "viewer/textview/kvbwidget.h"

// PNG loses nothing, so a decoded picture has exactly the colours it was filled with, as exact
// colour counts need.
inline std::string encoded(const QImage& image) {
    QBuffer buffer;
    image.save(&buffer, "PNG");
    return buffer.data().toStdString();
}

inline int countPixels(const QImage& image, const std::function<bool(QColor)>& matches) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += matches(image.pixelColor(x, y));
    }
    return count;
}

// `rgb` reports every colour as opaque, so pixels that differ only in alpha count as equal.
inline int countPixels(const QImage& image, QColor color) {
    return countPixels(image, [&](QColor pixel) { return pixel.rgb() == color.rgb(); });
}

/// The display as the program sets it up. A complaint from `QPainter` fails the test.
class DisplayFixture : public testing::Test {
protected:
    // The handler is the last member to be built, so it watches the test and derived fixtures but
    // not the setup of `display`.
    DisplayFixture() : previousHandler_(qInstallMessageHandler(failOnPainterWarning)) {}
    ~DisplayFixture() override { qInstallMessageHandler(previousHandler_); }

    support::GuiApplication application;
    std::string dataDirectory = support::useDataDirectory();
    DisplaySetup display;

private:
    static void failOnPainterWarning(QtMsgType, const QMessageLogContext&, const QString& text) {
        if (text.contains("Paint")) ADD_FAILURE() << text.toStdString();
    }

    QtMessageHandler previousHandler_;
};

/// A text view with its two scroll bars, on the screen. Every picture in it is a green rectangle.
class TextViewFixture : public DisplayFixture,
                        protected GUIWindowNotify,
                        protected ImgLoaderCallbacks {
protected:
    TextViewFixture() {
        auto* grid = new QGridLayout(&window);
        grid->addWidget(&view, 0, 0);
        grid->addWidget(&vertical, 0, 1);
        grid->addWidget(&horizontal, 1, 0);
        view.addVerticalScrollBar(&vertical);
        view.addHorizontalScrollBar(&horizontal);
        window.resize(600, 400);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The references must be set before `parse`. The view then takes over the document, and
    // handling the pending events lets it lay out and paint before the test looks at it.
    void show(std::string_view markup, std::string_view records = {}) {
        auto document = std::make_unique<UTFDocument>("Dummy", HGObjectDocumentInfo(), images,
                                                      *display.globals().dingbatServer());
        document->data(markup);
        document->setExternalReferences(records);
        document->parse(this, "UTFSizeable");
        view.setDocument(std::move(document));
        QApplication::processEvents();
    }

    void activateAnchor(const Records& records) override { activated.push_back(records); }

    // Answers within the request itself, so no test has to wait for a picture.
    struct Pictures : ObjectServer {
        void requestObject(std::string_view, const ObjectDocumentInfo&,
                           ObjectReceiver& receiver) override {
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::green);
            receiver.objectReceived(encoded(image), {}, ObjectReceiver::ReceiverStatus::Delivered);
        }

        QSize size{40, 30};
    };

    Pictures pictures;
    ImageServer images{pictures};
    // Declared before the scroll bars and the view, which the layout makes its children: members
    // are destroyed in reverse, so the children are gone before the window would delete them.
    QWidget window;
    QScrollBar vertical{Qt::Vertical};
    QScrollBar horizontal{Qt::Horizontal};
    KVBWidget view{this};
    std::vector<Records> activated;
};
