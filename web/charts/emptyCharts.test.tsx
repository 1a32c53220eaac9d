// @vitest-environment happy-dom
import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { HoldingValueChart } from "./HoldingValueChart";
import { LoanBalanceChart } from "./LoanBalanceChart";
import { NetWorthChart } from "./NetWorthChart";
import { steppedTrack } from "./trackFixture";
import { chartSeries } from "./chartSeries";
import { ValueChart } from "./ValueChart";
import { WhatIfPathsChart } from "./WhatIfPathsChart";

afterEach(cleanup);

// Bought this month: one month-end point, not yet a line.
const newFund = steppedTrack("Fund", [["2026-11-05", 10_000]], [["2026-11-05", 10_000]]);

describe("charts with too little to draw", () => {
  it.each([
    ["ValueChart", <ValueChart points={chartSeries([newFund], "2026-11-30", null)} />, "Your wealth chart appears once there is some history."],
    ["NetWorthChart", <NetWorthChart assets={[newFund]} loans={[]} asOf="2026-11-30" />, "Your net worth chart appears once there is some history."],
    ["WhatIfPathsChart", <WhatIfPathsChart paths={[{ label: "As done", points: [{ date: "2026-11-30", value: 1 }] }]} />, "Not enough history to chart yet."],
    ["HoldingValueChart", <HoldingValueChart points={[]} labels={["Value"]} />, "Not enough history to chart yet."],
    ["LoanBalanceChart", <LoanBalanceChart points={[{ date: "2026-11-30", actual: 1, plan: 1 }]} asOf="2026-11-30" />, "Not enough of a schedule to chart yet."],
  ])("%s says so", (_, chart, text) => {
    render(chart);
    expect(screen.getByText(text)).toBeTruthy();
  });
});
