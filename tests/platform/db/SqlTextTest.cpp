/*
 * Checks that names known only at run time are put in brackets, spaces included, and that an empty
 * name or one containing a closing bracket throws.
 */
#include "platform/db/SqlText.h"

#include "platform/error/AppError.h"

#include <gtest/gtest.h>

namespace {

TEST(SqlText, RunTimeNamesAreBracketedAndChecked) {
    EXPECT_EQ(Db::SqlText::Name("Grp2").View(), "[Grp2]");
    EXPECT_EQ(Db::SqlText::Name("Hershey Sans 1").View(), "[Hershey Sans 1]");
    EXPECT_THROW(Db::SqlText::Name("a]; DROP TABLE Options; --"), AppError);
    EXPECT_THROW(Db::SqlText::Name(""), AppError);
}

} // namespace
