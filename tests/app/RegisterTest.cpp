#include <gtest/gtest.h>

#include "app/Register.h"

using namespace penvora;

TEST(SortState, TitleClicksSortAscendingThenFlipAndAnotherColumnStartsOver)
{
    struct Step {
        const char* click;
        const char* orderBy;
        bool up;
    };
    const Step steps[] = {
        {"Payee", " order by Payee asc", true},
        {"Payee", " order by Payee desc", false},
        {"CheckNo", " order by CheckNo asc", true},
        {"CheckNo", " order by CheckNo desc", false},
        {"CheckNo", " order by CheckNo asc", true},
    };
    SortState s;
    EXPECT_EQ(s.OrderBy(), QStringLiteral(" order by CheckID desc"));
    EXPECT_TRUE(s.ArrowField.isEmpty());
    for (const Step& st : steps) {
        s.TitleClick(QString::fromLatin1(st.click));
        EXPECT_EQ(s.OrderBy().toStdString(), st.orderBy);
        EXPECT_EQ(s.ArrowField, QString::fromLatin1(st.click));
        EXPECT_EQ(s.Ascending(), st.up);
    }
}

TEST(SortState, OnlyColumnsOfTheCheckTableReachTheQuery)
{
    SortState s;
    s.SortField = QStringLiteral("Payee; drop table T104");
    EXPECT_EQ(s.OrderBy(), QStringLiteral(" order by CheckID desc"));
    s.SortField = QStringLiteral("payee");
    s.SortOrder = QStringLiteral("ASC");
    EXPECT_EQ(RegisterSql(s), QStringLiteral("select * from T104 where CheckDate>=?1 order by Payee asc"));
}

TEST(CheckSelection, KeepsTheOrderOfTickingAndUnticksOneRow)
{
    CheckSelection sel;
    sel.Toggle(5, 1001);
    sel.Toggle(6, 100);
    sel.Toggle(7, 1001);   // another check with the same number
    EXPECT_EQ(sel.CheckIDs(), QStringLiteral("1001,100,1001"));
    EXPECT_FALSE(sel.Toggle(5, 1001));   // unticks only that row
    EXPECT_EQ(sel.CheckIDs(), QStringLiteral("100,1001"));
    EXPECT_EQ(sel.Ids(), (QList<qint64>{6, 7}));
    sel.Toggle(6, 100);
    sel.Toggle(7, 1001);
    EXPECT_TRUE(sel.IsEmpty());
    EXPECT_EQ(sel.CheckIDs(), QString());
}
