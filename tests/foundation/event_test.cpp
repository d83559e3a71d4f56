/*
 * Checks a handle that turns null when its object dies, and an event whose handlers may destroy
 * other handlers' owners, or the event itself, while it is being raised.
 */
#include "foundation/event.h"
#include "support/testing.h"

namespace quillon {
namespace {

struct TThing : TTrackable {
    int Value = 1;
};

TEST(Handle, BecomesNullWithItsObject)
{
    auto thing = std::make_unique<TThing>();
    const Handle<TThing> handle = thing.get();
    EXPECT_EQ(handle->Value, 1);
    thing.reset();
    EXPECT_FALSE(handle);
    // Access through a dead handle throws instead of touching freed memory.
    EXPECT_THROW(handle->Value = 2, EError);
}

TEST(Event, SkipsHandlersThatWentAwayWhileItWasRaised)
{
    auto event = std::make_unique<Event<QString&>>();
    auto object = std::make_unique<QObject>();
    auto thing = std::make_unique<TThing>();
    event->Subscribe([&](QString& log) {
        log += "first ";
        object.reset();
    });
    event->Subscribe(object.get(), [](QString& log) { log += "freed owner "; });
    event->Subscribe(thing.get(), [&](QString& log) {
        log += "third";
        // Raising must not touch the event after this handler returns, and the fourth handler must
        // not run.
        event.reset();
    });
    event->Subscribe([](QString& log) { log += " freed event"; });

    QString log;
    (*event)(log);
    EXPECT_EQ(log, "first third");
}

} // namespace
} // namespace quillon
