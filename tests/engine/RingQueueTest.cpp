#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/RingQueue.h"

namespace enginetest {
namespace {

std::vector<std::string> Contents(const engine::RingQueue<std::string>& queue)
{
    std::vector<std::string> items;
    for (const std::string& item : queue)
        items.push_back(item);
    return items;
}

TEST(RingQueue, KeepsFirstInFirstOutOrderAcrossTheBlocksEndAndWhileItGrows)
{
    engine::RingQueue<std::string> queue;
    int next = 0;
    // Six in, five out, over and over: the front goes round the block many times, and the sizes
    // reached make it grow from a wrapped state.
    std::vector<std::string> expected;
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < 6; ++i) {
            queue.push_back("event " + std::to_string(next));
            expected.push_back("event " + std::to_string(next++));
        }
        for (int i = 0; i < 5; ++i) {
            ASSERT_EQ(queue.front(), expected.front());
            queue.pop_front();
            expected.erase(expected.begin());
        }
        ASSERT_EQ(Contents(queue), expected) << "round " << round;
        ASSERT_EQ(queue.size(), expected.size());
        ASSERT_EQ(queue.back(), expected.back());
        ASSERT_EQ(queue[0], expected[0]);
    }
}

TEST(RingQueue, PutsAnElementBackAtTheFrontEvenWhenTheBlockIsFull)
{
    engine::RingQueue<std::string> queue;
    for (int i = 0; i < 8; ++i)
        queue.push_back(std::to_string(i));
    queue.pop_front();
    queue.push_back("8");
    queue.push_front("0");
    EXPECT_EQ(Contents(queue), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8"}));
}

TEST(RingQueue, ReusesTheSlotsOfTakenElementsSoStringsAssignedInPlaceKeepTheirBuffers)
{
    engine::RingQueue<std::string> queue;
    std::vector<const char*> buffers;
    for (int i = 0; i < 8; ++i) {
        queue.EmplaceBack().assign(64, 'a');
        buffers.push_back(queue.back().data());
    }
    // Taken off and added one at a time, as a machine's events pass through: once round the block.
    for (int i = 0; i < 8; ++i) {
        queue.pop_front();
        std::string& reused = queue.EmplaceBack();
        reused.assign(40, 'b');
        EXPECT_EQ(reused.data(), buffers[static_cast<std::size_t>(i)]) << "slot " << i;
    }
    EXPECT_EQ(queue.size(), 8u);
    EXPECT_EQ(queue.front(), std::string(40, 'b'));
}

} // namespace
} // namespace enginetest
