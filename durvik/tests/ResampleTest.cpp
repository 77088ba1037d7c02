#include <gtest/gtest.h>

#include <vector>

#include "durvik/ClsWsolaQuick.h"
#include "durvik/ResampleBlock.h"

namespace durvik {
namespace {

TEST(ResampleLengths, BlockOf220ThroughBothSteps) {
    struct Row {
        double qt, qp;
        int m, mOut;
    };
    const Row table[] = {
        {1, 2, 110, 220}, {1.5, 0.75, 440, 330}, {1, 1.3, 169, 220},
        {1, 1.7, 129, 219}, {2, 2, 220, 440},    {0.5, 0.5, 220, 110},
    };
    ClsWsolaQuick w;
    w.SetUp(220, 5, 2.0 / 3.0);
    for (const Row& r : table) {
        SCOPED_TRACE(testing::Message() << r.qt << " / " << r.qp);
        const int m = w.blockLength(r.qt / r.qp);
        EXPECT_EQ(m, r.m);
        EXPECT_EQ(resampledLength(static_cast<std::size_t>(m), r.qp), r.mOut);
    }
}

TEST(ResampleBlock, HandCheckedVectors) {
    struct Case {
        std::vector<double> x;
        double qp, prev;
        std::vector<double> y;
    };
    const Case cases[] = {
        // Two bridging samples, the second being x(1); interior at half-sample steps.
        {{1, 2, 3, 4}, 2.0, 0.0, {0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4}},
        // No bridging sample; y(i) interpolates at t = 2i; the last sample is x(n).
        {{1, 2, 3, 4, 5, 6, 7, 8}, 0.5, 9.0, {2, 4, 6, 8}},
        // One bridging sample prev + (x(1) - prev)/QP, then steps of 2/3.
        {{0, 3, 6, 9}, 1.5, -3.0, {-1, 1, 3, 5, 7, 9}},
        // Unchanged block, whatever prev.
        {{0.25, -0.5, 0.75}, 1.0, 0.1, {0.25, -0.5, 0.75}},
        // Seven samples at 0.5 round half to even: 3.5 -> 4 output samples.
        {{0, 1, 2, 3, 4, 5, 6}, 0.5, 0.0, {1, 3, 5, 6}},
    };
    for (const Case& c : cases) {
        std::vector<double> y = {42.0};
        ResampleBlock(c.x, c.qp, y, c.prev);
        ASSERT_EQ(y.size(), c.y.size()) << "QP " << c.qp;
        for (std::size_t i = 0; i < y.size(); ++i) EXPECT_DOUBLE_EQ(y[i], c.y[i]) << "QP " << c.qp << " i " << i;
    }
}

}  // namespace
}  // namespace durvik
