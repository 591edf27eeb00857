#include "platform/Pictures.h"

#include <gtest/gtest.h>

// Pictures read ahead on another thread are the pictures a first use would read; one already
// in use keeps its own.
TEST(PicturesAhead, ReadsWhatAFirstUseWouldAndLeavesPicturesInUseAlone)
{
    const LazyPicture back = LazyPicture::Named(QStringLiteral("back"));
    const LazyPicture ace = LazyPicture::Named(QStringLiteral("card_1"));
    const LazyPicture used = LazyPicture::Named(QStringLiteral("stock"));
    const qint64 used_key = used.cacheKey();
    {
        const PicturesAhead ahead({back, ace, back, used, LazyPicture()});
    }
    EXPECT_EQ(used.cacheKey(), used_key);
    for (const auto& [picture, name] : {std::pair{back, "back"}, std::pair{ace, "card_1"}}) {
        SCOPED_TRACE(name);
        const QImage expected = LoadPicture(QString::fromLatin1(name)).toImage();
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(picture.toImage(), expected);
    }
}
