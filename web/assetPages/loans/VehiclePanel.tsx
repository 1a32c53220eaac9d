import { DetailSection } from "../../charts";
import type { VehicleValue } from "../../finance";
import { PanelLines } from "./PanelLines";
import { vehicleLines } from "./vehicleLines";

type VehiclePanelProps = { description: string; vehicle: VehicleValue | null; owed: number; closed: boolean };

/** The car or bike the loan bought: its value against what is owed, and what to do once it is repaid. */
export function VehiclePanel({ description, vehicle, owed, closed }: VehiclePanelProps) {
  return (
    <DetailSection title="Vehicle" sub={description || "The car or bike this loan bought"}>
      {vehicle ? (
        <PanelLines lines={vehicleLines(vehicle, owed, closed)} />
      ) : (
        <p className="text-[13px] text-muted">Add the on-road price under Edit to see the vehicle's value against what you owe.</p>
      )}
      <p className="mt-3 text-[12px] text-muted">
        {closed ? "Repaid: " : "When it's repaid: "}
        collect the NOC and Form 35 from the lender, have the hypothecation removed from the RC at the RTO, then ask the insurer to drop the lender from the
        policy.
      </p>
    </DetailSection>
  );
}
