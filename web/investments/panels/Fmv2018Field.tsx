import { useState } from "react";
import type { Position } from "../../finance";
import { priceOnDate } from "../../finance";
import { useInvalidateAll } from "../../app";
import { api, errorMessage, setFmv2018 } from "../../data";
import { formatDate, formatNumber } from "../../format";
import { Button, Form, Input, priceRule, SubmitButton, useToast } from "../../ui";

const fmvDate = "2018-01-31";
// An emptied field clears the value; any other text must be a price, never read as none.
const fmvPrice = priceRule();

/** The 31 January 2018 value that grandfathering of old equity needs. */
export function Fmv2018Field({ pos }: { pos: Position }) {
  const inst = pos.instrument;
  const invalidateAll = useInvalidateAll();
  const toast = useToast();
  const [editing, setEditing] = useState(false);
  const [text, setText] = useState("");
  const [looking, setLooking] = useState(false);

  const store = async (value: number | null) => {
    await setFmv2018(inst.id, value);
    await invalidateAll();
  };
  const lookUp = async () => {
    setLooking(true);
    try {
      const found =
        inst.kind === "mf" ? await priceOnDate(inst, fmvDate) : inst.symbol ? await api.priceHighOn(inst.symbol, fmvDate) : null;
      const price = found && ("price" in found ? found.price : found.nav);
      if (!found || price == null || !(price > 0)) {
        toast("Couldn't find a 31 Jan 2018 price. Enter it from the CBDT / exchange list.", "err");
        return;
      }
      await store(Math.round(price * 10_000) / 10_000);
      toast(`31 Jan 2018 value: ${formatNumber(price, 2)}${found.date !== fmvDate ? ` (from ${formatDate(found.date)})` : ""}`);
    } catch (failure) {
      toast(errorMessage(failure), "err");
    } finally {
      setLooking(false);
    }
  };
  const save = async () => {
    await store(fmvPrice.read(text));
    setEditing(false);
  };

  if (editing)
    return (
      <Form onSubmit={save} className="inline-flex flex-wrap items-center gap-2 text-[12.5px]">
        <label htmlFor={`fmv-${inst.id}`}>31 Jan 2018 value</label>
        <span className="w-24">
          <Input id={`fmv-${inst.id}`} className="h-7" inputMode="decimal" check={fmvPrice.check} value={text} autoFocus onChange={(event) => setText(event.target.value)} />
        </span>
        <SubmitButton size="sm" variant="secondary">
          Save
        </SubmitButton>
      </Form>
    );
  if (inst.fmv_2018 == null)
    return (
      <span className="inline-flex flex-wrap items-center gap-2 text-[12.5px] text-ink-2">
        Grandfathering needs the 31 Jan 2018 value.
        <Button size="sm" loading={looking} onClick={() => void lookUp()}>
          Look it up
        </Button>
        <Button
          variant="link"
          size="sm"
          onClick={() => {
            setText("");
            setEditing(true);
          }}
        >
          Enter
        </Button>
      </span>
    );
  return (
    <span className="text-[12.5px] text-ink-2">
      31 Jan 2018 value <b className="num">{formatNumber(inst.fmv_2018, 2)}</b> ·{" "}
      <Button
        variant="link"
        size="sm"
        className="h-auto"
        onClick={() => {
          setText(String(inst.fmv_2018));
          setEditing(true);
        }}
      >
        Edit
      </Button>
    </span>
  );
}
