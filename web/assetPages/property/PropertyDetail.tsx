import { ArrowLeft, Pencil, Plus, Trash2 } from "lucide-react";
import { useState } from "react";
import { Link, useNavigate } from "react-router";
import { SummaryCard } from "../../charts";
import {
  assetTypeOf,
  type PropertyDetail as PropertyDetailData,
  propertyCapitalGain,
  propertyInput,
  propertyPosition,
  propertyUses,
  toNumber,
} from "../../finance";
import { useMembers } from "../../app";
import { type Asset, type DocumentRow, errorMessage } from "../../data";
import { formatPct, today } from "../../format";
import { Button, PageHeader, useConfirm, useToast } from "../../ui";
import { AssetFormDialog } from "../AssetFormDialog";
import { HousePropertyTaxPanel } from "./HousePropertyTaxPanel";
import { IfSoldTodayPanel } from "./IfSoldTodayPanel";
import { LinkLoanOrRent } from "./LinkLoanOrRent";
import { MonthlyCarryPanel } from "./MonthlyCarryPanel";
import { PropertyCostsPanel } from "./PropertyCostsPanel";
import { PropertyDocuments } from "./PropertyDocuments";
import { PropertyEntryDialog } from "./PropertyEntryDialog";
import { PropertyLoansPanel } from "./PropertyLoansPanel";
import { PropertySalePanel } from "./PropertySalePanel";
import { SaleDialog } from "./SaleDialog";
import { TenantsPanel } from "./TenantsPanel";
import { ValuationsPanel } from "./ValuationsPanel";
import { YieldPanel } from "./YieldPanel";
import { deleteProperty } from "./deleteProperty";
import { newCostForm } from "./costEntryForm";
import { propertyKpis } from "./propertyKpis";
import { purchasedOn } from "./propertyRules";
import { useLedgerWrite } from "./useLedgerWrite";

type Open = "details" | "cost" | "sale" | "loan" | "link-rent" | null;

const text = (value: unknown) => (typeof value === "string" ? value : "");

export function PropertyDetail({ asset, data, parts, docs }: PropertyDetailData) {
  const row = asset as unknown as Asset;
  const navigate = useNavigate();
  const confirm = useConfirm();
  const toast = useToast();
  const write = useLedgerWrite();
  const { data: members = [] } = useMembers();
  const [open, setOpen] = useState<Open>(null);
  const date = today();
  const input = propertyInput(data, parts);
  const position = propertyPosition(input, date);
  const member = members.find((m) => m.id === row.member_id);
  const use = input.use || "self_occupied";
  const letOut = use === "let_out";
  const area = toNumber(data.area);
  const unit = text(data.area_unit) || "sq ft";
  const slab = member?.tax_slab ?? 0.3;
  // A property held jointly by the family is taken as the residents'.
  const resident = member ? member.residency === "resident" : true;
  const docList = docs as unknown as DocumentRow[];
  const agreements = new Set(parts.rents.map((rent) => toNumber(rent.meta.agreement_doc_id)).filter((id) => id > 0));
  const property = { id: row.id, name: row.name, memberId: row.member_id };
  const soldGain = position.sale ? propertyCapitalGain(input, slab, undefined, resident) : null;
  const ifSold =
    !position.sale && position.value > 0 && input.share > 0
      ? propertyCapitalGain(input, slab, { date, price: position.value / input.share }, resident)
      : null;
  const realEstate = assetTypeOf("real_estate")!;
  const loanType = assetTypeOf("loan")!;
  const close = () => setOpen(null);

  const remove = async () => {
    const agreed = await confirm({
      title: `Delete ${row.name}?`,
      body: "Its costs and valuations are deleted too. Linked loans and rent stay, unlinked.",
      confirm: "Delete",
      danger: true,
    });
    if (!agreed) return;
    try {
      await write(() => deleteProperty(row.id), "Property deleted");
      navigate("/property");
    } catch (error) {
      toast(errorMessage(error), "err");
    }
  };

  const eyebrow = [
    text(data.kind),
    propertyUses.find((u) => u.value === use)?.label,
    member?.name,
    input.share < 1 ? `${formatPct(input.share, 0)} share` : null,
  ].filter(Boolean);

  return (
    <>
      <Link to="/property" className="mb-3 inline-flex items-center gap-1 text-[13px] text-primary hover:underline">
        <ArrowLeft size={14} /> Property &amp; gold
      </Link>
      <PageHeader
        eyebrow={eyebrow.join(" · ")}
        title={row.name}
        actions={
          <>
            <Button onClick={() => setOpen("details")}>
              <Pencil size={14} /> Details
            </Button>
            <Button variant="danger" onClick={() => void remove()}>
              <Trash2 size={14} /> Delete
            </Button>
            {!position.sale && <Button onClick={() => setOpen("sale")}>Record sale</Button>}
            <Button variant="primary" onClick={() => setOpen("cost")}>
              <Plus size={15} /> Add cost
            </Button>
          </>
        }
      >
        {text(data.address) && <span className="text-[12.5px] text-muted">{text(data.address)}</span>}
      </PageHeader>

      <div className="flex flex-col gap-5">
        <SummaryCard kpis={propertyKpis({ input, position, date, area, unit, letOut })} />
        <div className="grid grid-cols-1 items-start gap-5 xl:grid-cols-[minmax(0,3fr)_minmax(0,2fr)]">
          <div className="flex min-w-0 flex-col gap-5">
            <TenantsPanel input={input} date={date} property={property} docs={docList} letOut={letOut} />
            <MonthlyCarryPanel input={input} date={date} />
            <PropertyCostsPanel
              input={input}
              assetId={row.id}
              hasLoans={parts.loans.length > 0}
              loanCharges={position.loanCharges}
              date={date}
              onAdd={() => setOpen("cost")}
            />
            <PropertyLoansPanel propertyId={row.id} loans={parts.loans} position={position} date={date} onAddLoan={() => setOpen("loan")} />
            {position.sale ? (
              <PropertySalePanel assetId={row.id} sale={position.sale} gain={soldGain} resident={resident} />
            ) : (
              <IfSoldTodayPanel gain={ifSold} resident={resident} />
            )}
          </div>
          <div className="flex min-w-0 flex-col gap-5">
            <YieldPanel input={input} date={date} area={area} unit={unit} onAddArea={() => setOpen("details")} />
            <ValuationsPanel input={input} assetId={row.id} valueToday={position.value} date={date} />
            <PropertyDocuments assetId={row.id} memberId={row.member_id} docs={docList} tagged={agreements} />
            <HousePropertyTaxPanel input={input} date={date} />
            {letOut && parts.rents.length === 0 && (
              <Button variant="link" className="self-start" onClick={() => setOpen("link-rent")}>
                Rent already in Cash flow? Link it
              </Button>
            )}
          </div>
        </div>
      </div>

      {open === "details" && (
        <AssetFormDialog
          type={realEstate}
          row={row}
          onClose={close}
          onSaved={() => {
            close();
            void write(async () => undefined, "Saved");
          }}
        />
      )}
      {open === "loan" && (
        <AssetFormDialog
          type={loanType}
          defaultMember={row.member_id}
          presets={{ kind: text(data.kind) === "Plot" ? "Other" : "Home loan", property_id: row.id }}
          onClose={close}
          onSaved={() => {
            close();
            void write(async () => undefined, "Loan added");
          }}
        />
      )}
      {open === "cost" && <PropertyEntryDialog assetId={row.id} initial={newCostForm(input.use, date)} stored={null} onClose={close} />}
      {open === "sale" && <SaleDialog assetId={row.id} wholeValue={input.share > 0 ? position.value / input.share : 0} purchased={purchasedOn(input.entries)} onClose={close} />}
      {open === "link-rent" && <LinkLoanOrRent what="rent" propertyId={row.id} onClose={close} />}
    </>
  );
}
