// SPDX-License-Identifier: Apache-2.0
// The bike plan: its geometry, the staged creation and removal of the buttons, the rebook question, the way back.
#include "BookingFixture.h"

#include <QAbstractItemModelTester>

using namespace BookingTest;
using UIElements::BikeHolder;

// Each test builds its own fixture, opens the plan with ShowPlan or through the flow, answers
// GetSessionBikes and reads the panel. Time moves only by Frames and Settle, which makes the
// number of buttons per frame exact.
class TestBookingBikes : public QObject {
    Q_OBJECT

    // The plan shown for session "S1", before its answer.
    static void ShowPlan(Fixture &f)
    {
        // The session comes first because the plan's request carries its id. Only events run here,
        // not the clock, so the tests can count frames from the answer on.
        f.p.flow->SetSessionID(QStringLiteral("S1"));
        f.main->TryToShowPopup(f.p.bikeChoosePanel);
        QCoreApplication::processEvents();
    }

  private Q_SLOTS:
    void planSize_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("cell");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("height");
        // Gaps are 10. Four cells of 100 with three gaps take 430, and (600 - 430) / 2 = 85 is
        // left on either side. The height is 3 * (100 + 10) = 330.
        QTest::newRow("W 600, 4 columns: capped at 100 and centred") << 600.0 << 3 << 4 << 100.0 << 85.0 << 330.0;
        // Four columns have five gaps counting the edges: (300 - 50) / 4 = 62.5, below the cap, so
        // the padding stays 10. The height is 3 * 72.5 = 217.5.
        QTest::newRow("W 300, 4 columns, 3 rows") << 300.0 << 3 << 4 << 62.5 << 10.0 << 217.5;
        // A lone cell is capped too: (600 - 100) / 2 = 250 on either side, and a height of 100 +
        // 10.
        QTest::newRow("one bike") << 600.0 << 1 << 1 << 100.0 << 250.0 << 110.0;
        // The five gaps need 50 and there are 20, so the cell stops at 0 instead of going
        // negative. One gap remains as the height.
        QTest::newRow("narrower than the gaps") << 20.0 << 1 << 4 << 0.0 << 10.0 << 10.0;
    }
    void planSize()
    {
        QFETCH(double, width);
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(double, cell);
        QFETCH(double, left);
        QFETCH(double, height);
        Fixture f;
        // The width is set before the showing, so the answer is laid out with it.
        f.p.bikeChoosePanel->SetPlanWidth(width);
        ShowPlan(f);
        QVERIFY(f.p.bikeChoosePanel->loadingVisible());
        // rows * columns bikes fill the grid, so the last one sits in the far corner and fixes
        // both counts.
        QVERIFY(f.Answer(QStringLiteral("GetSessionBikes"), 200, Fixture::Bikes(rows * columns, columns)));
        QCOMPARE(f.Query(f.http.Count() - 1, "sessionid"), QStringLiteral("S1"));
        QVERIFY(!f.p.bikeChoosePanel->loadingVisible());
        QCOMPARE(f.p.bikeChoosePanel->RowsCount(), rows);
        QCOMPARE(f.p.bikeChoosePanel->ColumnsCount(), columns);
        QCOMPARE(f.p.bikeChoosePanel->GridCellSize(), cell);
        QCOMPARE(f.p.bikeChoosePanel->GridLeftPadding(), left);
        QCOMPARE(f.p.bikeChoosePanel->GridRightPadding(), left);
        QCOMPARE(f.p.bikeChoosePanel->planHeight(), height);
    }

    void position()
    {
        Fixture f;
        // Row comes first, then column. With cells of 100 the step is 110 and the first centre
        // lies at 10 + 50 = 60, so column 3 gives 60 + 2 * 110 = 280. Rows run downwards as
        // negative y: -(60 + 110) = -170.
        QCOMPARE(f.p.bikeChoosePanel->GetBikePosition(2, 3), QPointF(280, -170));
        QCOMPARE(f.p.bikeChoosePanel->GetBikePosition(1, 1), QPointF(60, -60));
    }

    void gapsAndNoBikes()
    {
        using Bike = Web::Models::Bike;
        QCOMPARE(BikeChoosePanel::PlanSize({}), qMakePair(0, 0));
        Bike a;
        a.RowNumber = 1;
        a.ColumnNumber = 5;
        Bike b;
        b.RowNumber = 4;
        b.ColumnNumber = 2;
        // The size is the largest row and the largest column, each taken over all bikes: (1, 5)
        // and (4, 2) make 4 by 5, though neither bike stands at that corner.
        QCOMPARE(BikeChoosePanel::PlanSize({a, b}), qMakePair(4, 5));

        Fixture f;
        ShowPlan(f);
        // An empty list is a valid answer, so the "no bikes" state shows and the plan takes no
        // height.
        f.Answer(QStringLiteral("GetSessionBikes"), 200, Envelope("[]"));
        f.Settle();
        QVERIFY(f.p.bikeChoosePanel->BikeHolders().isEmpty());
        QVERIFY(f.p.bikeChoosePanel->noBikesVisible());
        QCOMPARE(f.p.bikeChoosePanel->planHeight(), 0.0);
    }

    void buttonLook()
    {
        Fixture f;
        ShowPlan(f);
        // The first bike is a reserved Watt bike and the second a free ordinary one, so colour and
        // reservation are told apart on both.
        f.Answer(QStringLiteral("GetSessionBikes"), 200,
                 Envelope('[' + Fixture::Bike(1, 11, 1, 1, true, true) + ',' + Fixture::Bike(2, 12, 2, 3) + ']'));
        f.Settle();
        const auto holders = f.p.bikeChoosePanel->BikeHolders();
        QCOMPARE(holders.size(), 2);
        QCOMPARE(holders[0]->color(), f.p.bikeChoosePanel->powerBikeColor);
        QCOMPARE(holders[0]->reservedColor().alphaF(), 0.8f);
        QVERIFY(holders[0]->reserved());
        QCOMPARE(holders[1]->color(), f.p.bikeChoosePanel->otherBikeColor);
        QVERIFY(!holders[1]->reserved());
        QCOMPARE(holders[1]->bikeNumber(), QStringLiteral("12"));
        QCOMPARE(holders[1]->position(), f.p.bikeChoosePanel->GetBikePosition(2, 3));
    }

    void failedPlanKeepsTheIndicator()
    {
        Fixture f;
        ShowPlan(f);
        // After a failure the indicator stays on beside the failure text, and no button is made.
        f.Answer(QStringLiteral("GetSessionBikes"), 503, "");
        QVERIFY(f.p.bikeChoosePanel->loadingVisible());
        QVERIFY(!f.p.bikeChoosePanel->failureText().isEmpty());
        QVERIFY(f.p.bikeChoosePanel->BikeHolders().isEmpty());
    }

    void stagedCreation()
    {
        Fixture f;
        ShowPlan(f);
        QAbstractItemModel *model = f.p.bikeChoosePanel->bikeButtons();
        // Fatal makes the tester abort the run as soon as the model breaks the rules for item
        // models, such as a row count that does not fit the signals.
        QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // Each frame's buttons reach the view as one insertion at the end; nothing is built again.
        QList<QPair<int, int>> inserted;
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [&](const QModelIndex &, int first, int last) { inserted << qMakePair(first, last); });
        f.Answer(QStringLiteral("GetSessionBikes"), 200, Fixture::Bikes(12));
        // Bike 0, then five a frame.
        QCOMPARE(f.p.bikeChoosePanel->BikeHolders().size(), 1);
        f.Frames(1);
        QCOMPARE(f.p.bikeChoosePanel->BikeHolders().size(), 6);
        f.Frames(1);
        QCOMPARE(f.p.bikeChoosePanel->BikeHolders().size(), 11);
        f.Frames(1);
        QCOMPARE(f.p.bikeChoosePanel->BikeHolders().size(), 12);
        QVERIFY(!f.p.bikeChoosePanel->CreationRunning());
        // First and last row of each insertion: one on the answer itself, then 5, 5 and the last
        // 1, together 12.
        QCOMPARE(inserted, (QList<QPair<int, int>>{{0, 0}, {1, 5}, {6, 10}, {11, 11}}));
        QCOMPARE(model->rowCount(), 12);
        QCOMPARE(model->data(model->index(11, 0), BikeButtonsModel::BikeRole).value<QObject *>(),
                 f.p.bikeChoosePanel->BikeHolders().last());
        // The model empties at once on hiding, without waiting for the removal of the button
        // objects.
        f.p.bikeChoosePanel->SetActive(false);
        QCOMPARE(model->rowCount(), 0);
    }

    void hidingStopsTheCreation()
    {
        Fixture f;
        ShowPlan(f);
        f.Answer(QStringLiteral("GetSessionBikes"), 200, Fixture::Bikes(40));
        f.Frames(1);
        f.p.bikeChoosePanel->SetActive(false);
        // Six buttons exist by now and 34 are to come. At five a frame they would need 7 frames,
        // so 20 would show a creation that went on.
        f.Frames(20);
        QVERIFY(f.p.bikeChoosePanel->BikeHolders().isEmpty());
        // Looks for the button objects themselves, since an empty list alone would not show ones
        // left behind under the panel.
        QVERIFY(f.p.bikeChoosePanel->findChildren<BikeHolder *>().isEmpty());
    }

    void removalKeepsTheButtonsOfANewShowing()
    {
        Fixture f;
        ShowPlan(f);
        f.Answer(QStringLiteral("GetSessionBikes"), 200, Fixture::Bikes(60));
        f.Settle();
        QCOMPARE(f.p.bikeChoosePanel->BikeHolders().size(), 60);
        // QPointer turns null when its button is deleted, so the list can be read after the
        // buttons are gone.
        QList<QPointer<BikeHolder>> old;
        for (auto *h : f.p.bikeChoosePanel->BikeHolders())
            old << h;

        auto gone = [&] {
            QCoreApplication::processEvents();
            // A button counts as gone when it is deleted or already marked destroyed, as the
            // deletion itself may come later.
            return std::count_if(old.begin(), old.end(), [](const auto &h) { return !h || h->IsDestroyed(); });
        };

        // Hidden: the removal runs twenty a frame on the manager, from the last button down.
        f.p.bikeChoosePanel->SetActive(false);
        // The first twenty go on hiding, before a frame has passed. The first button is still
        // there because the removal starts at the other end.
        QCOMPARE(gone(), 20);
        QVERIFY(old.first() && !old.first()->IsDestroyed());

        // Shown again while the removal goes on: the old buttons keep going, the new ones stay.
        f.p.bikeChoosePanel->SetActive(true);
        // One new button comes with the answer and two with the next frame, while the old ones go
        // from 20 to 40 to 60.
        f.Answer(QStringLiteral("GetSessionBikes"), 200, Fixture::Bikes(3));
        f.Frames(1);
        QCOMPARE(gone(), 40);
        f.Frames(1);
        QCOMPARE(gone(), 60);
        // Ten more frames give a removal that ran past the old buttons time to reach the new ones.
        f.Frames(10);
        QCoreApplication::processEvents();
        QCOMPARE(f.p.bikeChoosePanel->BikeHolders().size(), 3);
        for (auto *h : f.p.bikeChoosePanel->BikeHolders())
            QVERIFY(!h->IsDestroyed());
    }

    void rebook_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("backKey");
        // backKey counts only when yes is false, so the three rows cover confirm, discard and the
        // back key.
        QTest::newRow("yes: recorded like a free bike") << true << false;
        QTest::newRow("no: the plan stays") << false << false;
        QTest::newRow("the back key: only the question goes") << false << true;
    }
    void rebook()
    {
        QFETCH(bool, yes);
        QFETCH(bool, backKey);
        Fixture f;
        ShowPlan(f);
        f.Settle();
        f.Answer(QStringLiteral("GetSessionBikes"), 200, Envelope('[' + Fixture::Bike(105, 5, 1, 1, true, true) + ']'));
        // The bike is reserved, so the click asks first. Its button is there without a frame,
        // since bike 0 is made on the answer.
        f.p.bikeChoosePanel->BikeHolders().first()->OnClick();
        BikeRebookPopup *popup = f.p.bikeChoosePanel->rebook();
        QVERIFY(popup->activeSelf());
        QCOMPARE(popup->bikeNumber(), 5);
        // The question lies on top of the plan and does not take its place as the screen's current
        // popup.
        QVERIFY(f.Shows(f.p.bikeChoosePanel));
        if (yes)
            popup->OnConfirm();
        else if (backKey)
            f.p.bikeChoosePanel->MoveToPreviousScreen();
        else
            popup->OnDiscard();
        f.Settle();
        QVERIFY(!popup->activeSelf());
        QCOMPARE(f.Shows(f.p.phonePanel), yes);
        QCOMPARE(f.Shows(f.p.bikeChoosePanel), !yes);
        // The id 105 and the number 5 differ on purpose here, so a mix-up of the two would show.
        // Without a yes nothing is recorded.
        QCOMPARE(f.p.flow->GetUser().BikeId, yes ? QStringLiteral("105") : QString());
        QCOMPARE(f.p.flow->BikeNumber(), yes ? QStringLiteral("5") : QString());
        QCOMPARE(f.p.confirmPanel->IsWattBikeChosen(), yes);
    }

    void fromTheConfirmationPanel_data()
    {
        QTest::addColumn<bool>("pick");
        QTest::newRow("a bike is picked") << true;
        QTest::newRow("back") << false;
    }
    void fromTheConfirmationPanel()
    {
        QFETCH(bool, pick);
        Fixture f;
        // The session list is skipped, so the session that the plan asks for is set by hand.
        f.p.flow->SetSessionID(QStringLiteral("S1"));
        f.main->TryToShowPopup(f.p.confirmPanel);
        f.Settle();
        f.p.bikeChoosePanel->SetFromConfirmScreen();
        f.Settle();
        QVERIFY(f.Shows(f.p.bikeChoosePanel));
        f.Answer(QStringLiteral("GetSessionBikes"), 200, Fixture::Bikes(2));
        // The second button comes with the first frame, so last() is bike 2 and its text "#2".
        f.Frames(1);
        if (pick)
            f.p.bikeChoosePanel->BikeHolders().last()->OnClick();
        else
            f.p.bikeChoosePanel->BackButtonPressed();
        f.Settle();
        QVERIFY(f.Shows(f.p.confirmPanel));
        // Both ways out clear the mark, so a later showing of the plan does not return to the
        // confirmation.
        QVERIFY(!f.p.bikeChoosePanel->SetFromConfirm());
        QCOMPARE(f.p.confirmPanel->bikeText(), pick ? QStringLiteral("#2") : QStringLiteral("#"));
    }

    void backKeyHidesBookedUsers()
    {
        Fixture f;
        // The session list is shown first so that there is a panel to go back to.
        f.main->TryToShowPopup(f.p.bookingPanel);
        f.Settle();
        ShowPlan(f);
        f.Settle();
        f.p.bikeChoosePanel->MoveToPreviousScreen();
        f.Settle();
        QCOMPARE(f.CountNamed(QStringLiteral("HideBookedUsers")), 1);
        QVERIFY(f.Shows(f.p.bookingPanel));
    }
};

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestBookingBikes)
#include "tst_booking_bikes.moc"
