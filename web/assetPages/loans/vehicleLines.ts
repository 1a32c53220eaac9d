// The financed vehicle's value against what is still owed on it.
import type { VehicleValue } from "../../finance";
import { formatDate, formatMoney, formatPct } from "../../format";
import type { PanelLine } from "./PanelLines";

export function vehicleLines(vehicle: VehicleValue, owed: number, closed: boolean): PanelLine[] {
  const lines: PanelLine[] = [];
  if (vehicle.price > 0) lines.push({ label: "On-road price", hint: `Bought ${formatDate(vehicle.bought)}`, value: formatMoney(vehicle.price) });
  if (vehicle.down > 0 && vehicle.price > 0) {
    lines.push({ label: "Down payment", hint: `${formatPct(vehicle.down / vehicle.price, 0)} of the price`, value: formatMoney(vehicle.down) });
  }
  lines.push({
    label: "Value today",
    hint: vehicle.typed
      ? "As you entered it"
      : `Estimated: falling ${vehicle.rate}% a year. Enter a dealer quote or the insurance IDV under Edit for a better figure`,
    value: formatMoney(vehicle.value),
  });
  if (!closed) {
    const excess = vehicle.value - owed;
    lines.push({ label: "Still owed", value: formatMoney(owed) });
    lines.push(
      excess >= 0
        ? { label: "Worth more than you owe by", value: formatMoney(excess), strong: true, tone: "gain" }
        : {
            label: "You owe more than it's worth by",
            hint: "Common in a car loan's first years, as the value falls faster than the loan",
            value: formatMoney(-excess),
            strong: true,
            tone: "loss",
          },
    );
  }
  return lines;
}
